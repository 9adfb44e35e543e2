// A node that writes its hooks to a journal, for the tests of the tree and the game states.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/nodes/node.h"
#include "core/nodes/node_tree.h"
#include "engine/base/frame_scheduler.h"
#include "engine/base/services.h"
#include "engine/base/task_completion_source.h"

namespace Mitosa::Core::Probes {

struct Journal {
    std::vector<std::string> Lines;

    void Add(std::string line) { Lines.push_back(std::move(line)); }
    /// The lines that contain `filter`, joined by spaces; the lines are then forgotten.
    std::string Take(std::string_view filter = "") {
        std::string joined;
        for (const std::string& line : Lines) {
            if (line.find(filter) == std::string::npos) continue;
            if (!joined.empty()) joined += ' ';
            joined += line;
        }
        Lines.clear();
        return joined;
    }
};

class Probe : public Node {
public:
    using Builder = std::function<void(Probe&)>;

    Probe(std::string name, Journal& journal, Builder build = {})
        : Name(std::move(name)), _journal(&journal), _build(std::move(build)) {}

    /// Adds a child probe and returns it.
    Probe& Add(std::string name, bool setActive = true, Builder build = {}) {
        auto child = std::make_unique<Probe>(std::move(name), *_journal, std::move(build));
        Probe& result = *child;
        AddNode(std::move(child), setActive);
        return result;
    }

    std::string Name;
    /// While set, activation waits for it.
    std::optional<TaskCompletionSource<>> ActivationGate;
    std::optional<TaskCompletionSource<>> DeactivationGate;
    bool ThrowOnActivate = false;
    bool ThrowOnDeactivate = false;
    std::function<void()> OnTick;
    /// Off for tests that count allocations.
    bool JournalTicks = true;

protected:
    void OnConstruct() override {
        _journal->Add(Name + ".construct");
        if (_build) _build(*this);
    }
    Task<> OnActivate() override {
        _journal->Add(Name + ".activate");
        if (ActivationGate) {
            TaskCompletionSource<> gate = *ActivationGate;
            co_await gate;
        }
        if (ThrowOnActivate) throw std::runtime_error(Name + " refuses");
    }
    void OnAfterActivate() override { _journal->Add(Name + ".after-activate"); }
    Task<> OnDeactivate() override {
        _journal->Add(Name + ".deactivate");
        if (DeactivationGate) {
            TaskCompletionSource<> gate = *DeactivationGate;
            co_await gate;
        }
        if (ThrowOnDeactivate) throw std::runtime_error(Name + " will not stop");
    }
    void OnAfterDeactivate() override { _journal->Add(Name + ".after-deactivate"); }
    void Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) override {
        if (JournalTicks) _journal->Add(Name + ".tick");
        if (OnTick) OnTick();
    }

private:
    Journal* _journal;
    Builder _build;

    REFLECT_INJECTABLE(Probe, (Node), (), (), ())
};

}  // namespace Mitosa::Core::Probes
