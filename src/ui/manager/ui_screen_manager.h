// What screens see of the screen manager: the game states' surface, plus the models.
#pragma once

#include <span>

#include "ui/manager/ui_base_model.h"
#include "ui/manager/ui_types.h"

namespace Mitosa::UI {

class IUIScreenManager : public IUIManager {
public:
    /// Every screen's model, in the order the screens were registered.
    virtual std::span<UIBaseCanvasModel* const> CanvasModels() const = 0;

    /// The first model that is a `T` (a derived class counts), or null.
    template <class T>
    T* GetModel() const {
        for (UIBaseCanvasModel* model : CanvasModels()) {
            if (T* found = dynamic_cast<T*>(model)) return found;
        }
        return nullptr;
    }
};

}  // namespace Mitosa::UI
