#pragma once

#include "feeds/httpclient.h"

#include <QCoroTask>

#include <chrono>

namespace rl {

// Waits between polls; cut short by cancellation. Tests replace it to run loops without waiting.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual QCoro::Task<> sleep(std::chrono::milliseconds delay, Cancellation& cancellation) = 0;
};

class TimerSleeper final : public Sleeper {
public:
    QCoro::Task<> sleep(std::chrono::milliseconds delay, Cancellation& cancellation) override;
};

} // namespace rl
