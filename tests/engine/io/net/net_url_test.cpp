/*
 * Feeds address texts to ParseNetUrl and compares each part of the result, then checks that
 * malformed or unsupported texts give a result that tests false.
 */
#include "engine/io/net/net_url.h"

#include <gtest/gtest.h>

namespace Mitosa {
namespace {

TEST(NetUrlTest, TakesApartTheAddressesOfEachScheme) {
    struct Case {
        const char* Text;
        const char* Scheme;
        const char* Host;
        std::uint16_t Port;
        const char* Target;
        const char* HostHeader;
    };
    // The rows cover the default ports (80 for ws, 443 for wss), a scheme that is lowered while
    // the host keeps its case, a missing path that becomes "/", a fragment that is dropped, and
    // IPv6 brackets that leave the host but stay in the header. A default port is left out of the
    // header even when the text spells it out, as in the last row.
    const Case cases[] = {
        {"ws://chat.example.net/socket", "ws", "chat.example.net", 80, "/socket", "chat.example.net"},
        {"WSS://Chat.example.net:8443", "wss", "Chat.example.net", 8443, "/", "Chat.example.net:8443"},
        {"wss://10.0.0.1.example.net?x=1#top", "wss", "10.0.0.1.example.net", 443, "/?x=1", "10.0.0.1.example.net"},
        {"https://[::1]:9000/list.php?a=b", "https", "::1", 9000, "/list.php?a=b", "[::1]:9000"},
        {"http://127.0.0.1:80/", "http", "127.0.0.1", 80, "/", "127.0.0.1"},
    };
    for (const auto& test : cases) {
        const auto url = ParseNetUrl(test.Text);
        ASSERT_TRUE(url) << test.Text;
        EXPECT_EQ(url->Scheme, test.Scheme) << test.Text;
        EXPECT_EQ(url->Host, test.Host) << test.Text;
        EXPECT_EQ(url->Port, test.Port) << test.Text;
        EXPECT_EQ(url->Target, test.Target) << test.Text;
        EXPECT_EQ(url->HostHeader(), test.HostHeader) << test.Text;
    }
}

TEST(NetUrlTest, RefusesWhatIsNotAnAddress) {
    // As ports, 0, 65536 and "8o" are refused; so are a missing host, user information and a
    // bracket that is unclosed or followed by text.
    for (const char* text : {"", "localhost:80", "ftp://host/", "ws://", "ws://:80/", "ws://host:0/",
                             "ws://host:65536/", "ws://host:8o/", "ws://user@host/", "ws://[::1/", "ws://[::1]x/"}) {
        EXPECT_FALSE(ParseNetUrl(text)) << text;
    }
}

}  // namespace
}  // namespace Mitosa
