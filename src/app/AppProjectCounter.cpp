#include "app/AppProjectCounter.h"

#include "app/TARVIKApp.h"
#include "cloud/CloudManager.h"

bool AppProjectCounter::CounterSwitchedOn() const {
    // A start without the cloud read no record: it is read once the cloud answers.
    m_app.ResumeCounterService();
    return m_app.m_appInfoRemote.ContatoreUnivoco == 1;
}

bool AppProjectCounter::HasCounterClient() const {
    return m_app.m_pCounterClient != nullptr;
}

bool AppProjectCounter::CloudAvailable() const {
    // After an outage the service is tried again.
    return g_cloudManager.TryCloudAgain();
}

int AppProjectCounter::GetCounter(int year) {
    return m_app.m_pCounterClient ? m_app.m_pCounterClient->GetCounter(year) : -1;
}
