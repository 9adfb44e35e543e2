// Callbacks waiting for a time, as the time controller keeps them.
#pragma once

#include <functional>
#include <utility>

#include "engine/base/log.h"
#include "foundation/log/prod.h"

namespace Mitosa::Tools {

class IActionHolder {
public:
    virtual ~IActionHolder() = default;
    virtual bool IsReady() const = 0;
    virtual void Call() = 0;
};

/// Ready once its clock reaches `_timeToExecute`: real seconds since start-up, or game time.
class BaseActionHolder : public IActionHolder {
public:
    BaseActionHolder(float timeToExecute, bool realtime) : _timeToExecute(timeToExecute), _realtime(realtime) {}
    bool IsReady() const override;

    /// Set when it is taken out of the controller's list, so that a walk under way passes it by.
    bool Removed = false;

protected:
    float _timeToExecute;
    bool _realtime;
};

class ActionHolder final : public BaseActionHolder {
public:
    ActionHolder(float timeToExecute, bool realtime, std::function<void()> action)
        : BaseActionHolder(timeToExecute, realtime), _action(std::move(action)) {}

    /// What the action throws is logged.
    void Call() override;

private:
    std::function<void()> _action;
};

template <class T>
class ActionHolderWParam final : public BaseActionHolder {
public:
    ActionHolderWParam(float timeToExecute, bool realtime, std::function<void(T)> action, T param)
        : BaseActionHolder(timeToExecute, realtime), _actionWithParam(std::move(action)), _param(std::move(param)) {}

    void Call() override {
        if (!_actionWithParam) return;
        try {
            _actionWithParam(_param);
        } catch (...) {
            Prod::LogError("Exception in delayed callback: " + DescribeException(std::current_exception()), *this);
        }
    }

private:
    std::function<void(T)> _actionWithParam;
    T _param;
};

}  // namespace Mitosa::Tools
