/*
 * Finds the PEM files of the tests by name and loads them into TLS contexts for servers.
 */
#include "test_tls.h"

#include "support/files.h"

namespace Mitosa::Testing {

namespace {

std::string Certificate(std::string_view file) {
    return TestFile(std::string("engine/io/net/certs/") + std::string(file)).string();
}

}  // namespace

std::string TrustedAuthority() {
    return Certificate("authority.pem");
}

boost::asio::ssl::context ServerTls(std::string_view name) {
    boost::asio::ssl::context tls(boost::asio::ssl::context::tls_server);
    // Certificate chain and key share one base name, so "localhost" loads localhost.pem and
    // localhost.key. Both calls throw when a file cannot be loaded.
    tls.use_certificate_chain_file(Certificate(std::string(name) + ".pem"));
    tls.use_private_key_file(Certificate(std::string(name) + ".key"), boost::asio::ssl::context::pem);
    return tls;
}

}  // namespace Mitosa::Testing
