#pragma once

#include "document/ProjectCounter.h"

class CTARVIKApp;

// What a project document asks of the cloud and the counter service,
// answered from the application's cloud application record, its main
// counter client and the cloud manager.
class AppProjectCounter : public ProjectCounter {
public:
    explicit AppProjectCounter(CTARVIKApp& app) : m_app(app) {}
    bool CounterSwitchedOn() const override;
    bool HasCounterClient() const override;
    bool CloudAvailable() const override;
    int GetCounter(int year) override;

private:
    CTARVIKApp& m_app;
};
