#pragma once

// What the document asks of the cloud and of the project-number counter
// service when it numbers a project. The application fills it from its
// cloud application record, its main counter client and the cloud manager.
class ProjectCounter {
public:
    virtual ~ProjectCounter() = default;

    // The cloud application record switches the counter service on
    // (its ContatoreUnivoco is 1).
    virtual bool CounterSwitchedOn() const = 0;
    // The application holds a main counter client.
    virtual bool HasCounterClient() const = 0;
    // The cloud manager reached the cloud.
    virtual bool CloudAvailable() const = 0;
    // The next counter value of the year (-1 for an invalid date); negative
    // when no answer came. Blocks up to the client's time-out.
    virtual int GetCounter(int year) = 0;
};

// The cloud as it is before it is configured: not available, no counter.
class UnconfiguredCloud : public ProjectCounter {
public:
    bool CounterSwitchedOn() const override { return false; }
    bool HasCounterClient() const override { return false; }
    bool CloudAvailable() const override { return false; }
    int GetCounter(int) override { return -1; }
};
