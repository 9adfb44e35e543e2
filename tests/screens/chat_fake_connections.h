// Chat connections that a test opens, feeds and fails by hand, and the frames they were asked to send.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "screens/chat/ui_chat_socket.h"

namespace Mitosa::Screens::Testing {

class FakeChatConnections {
public:
    struct Connection {
        std::string Url;
        WebSocketHandlers Handlers;
        bool Opening = false;
        bool Open = false;
        bool Closed = false;
        /// Set once the socket has freed it.
        bool Freed = false;
        std::vector<std::string> Sent;
    };

    class Client final : public UI::IChatConnection {
    public:
        explicit Client(std::shared_ptr<Connection> state) : _state(std::move(state)) {}
        ~Client() override { _state->Freed = true; }
        void Open() override { _state->Opening = true; }
        bool SendText(std::string message) override {
            if (!IsOpen()) return false;
            _state->Sent.push_back(std::move(message));
            return true;
        }
        void Close() override {
            _state->Closed = true;
            _state->Open = false;
        }
        bool IsOpen() const override { return _state->Open && !_state->Closed; }

    private:
        std::shared_ptr<Connection> _state;
    };

    UI::ChatConnectionFactory Factory() {
        return [this](const std::string& url, WebSocketHandlers handlers) -> std::unique_ptr<UI::IChatConnection> {
            auto state = std::make_shared<Connection>();
            state->Url = url;
            state->Handlers = std::move(handlers);
            All.push_back(state);
            return std::make_unique<Client>(state);
        };
    }

    /// Reports what a real client would, unless the connection has been closed, which silences it.
    static void Opened(Connection& c) {
        if (c.Closed) return;
        c.Open = true;
        c.Handlers.Opened();
    }
    static void Text(Connection& c, std::string_view text) {
        if (!c.Closed) c.Handlers.Text(text);
    }
    static void Fail(Connection& c) {
        if (c.Closed) return;
        c.Open = false;
        c.Handlers.Error("gone");
    }
    static Json SentFrame(const Connection& c, std::size_t index) { return ParseJson(c.Sent.at(index)).Value; }

    Connection& Last() { return *All.back(); }

    std::vector<std::shared_ptr<Connection>> All;
};

}  // namespace Mitosa::Screens::Testing
