// What the game states need of the screen framework.
#pragma once

#include <cstdint>

#include "core/nodes/type_token.h"
#include "engine/base/enum.h"
#include "engine/base/reflection.h"
#include "engine/base/task.h"

namespace Mitosa::Core {

/// Where a screen is in its life: `Init` while launch loads the canvases, then closed until a state opens it.
enum class UIStateEnum : std::int32_t { Init = -1, Opening = 0, Opened = 1, Closing = 2, Closed = 3 };
REFLECT_ENUM(UIStateEnum, Init, Opening, Opened, Closing, Closed)

/// The screen manager, as the game states switch screens by their controller class.
class IUIManager {
public:
    virtual ~IUIManager() = default;

    /// Opens or closes the screen whose controller is exactly `controllerType`; ends when it has finished. Asking
    /// for the state a screen is already in ends at once, and so does a class that no controller has (`Closed`).
    virtual Task<UIStateEnum> ActivateUIControllerAsync(TypeToken controllerType, bool setActive, bool skipAnimation,
                                                        bool waitForController) = 0;

    /// The controller of exactly that class, as a pointer to that class, or null.
    virtual void* FindController(TypeToken controllerType) = 0;

    template <class T>
    T* GetController() {
        return static_cast<T*>(FindController(TypeToken::Of<T>()));
    }

    REFLECT_INTERFACE(IUIManager)
};

}  // namespace Mitosa::Core
