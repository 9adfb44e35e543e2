/*
 * Stands between a client and a server on the loopback interface and damages some of the frames
 * that the server sends. Each accepted client gets its own connection to the target port and two
 * pipes: client bytes pass unchanged, while server bytes are cut into length-prefixed frames, a
 * random share of which is mutated. Sockets, links and random draws are handled on the one thread
 * that runs _io, so DropAll and the destructor post their work there. Pending handlers hold a
 * shared pointer to their link, which keeps it alive until the last of them has run.
 */
#include "support/chaos_proxy.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <array>
#include <deque>

namespace Mitosa::Testing {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

namespace {

/// Values that a length, a count or an id is most likely to be wrong with.
constexpr std::array<std::uint16_t, 8> kEdgeValues{0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF};

// The bound must be at least 1: for 0, bound - 1 wraps round to the largest size, and the result
// could be any offset. Hence the checks of body in Mutate.
std::size_t Below(std::mt19937& random, std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
}

// The length is little-endian and counts its own two bytes: a frame of 300 bytes starts with 2C
// 01. Longer frames are clipped to 65535, the most the prefix can hold. The frame must have at
// least two bytes.
void WriteLength(std::vector<std::uint8_t>& frame) {
    if (frame.size() > 0xFFFF) frame.resize(0xFFFF);
    const auto length = static_cast<std::uint16_t>(frame.size());
    frame[0] = static_cast<std::uint8_t>(length & 0xFF);
    frame[1] = static_cast<std::uint8_t>(length >> 8);
}

}  // namespace

// Picks one of eight kinds of damage with equal chance. The prefix is kept true to the size, so
// the receiver still finds the next frame and the damage reaches its packet parsing. A frame too
// short for the chosen kind stays as it is.
void ChaosProxy::Mutate(std::vector<std::uint8_t>& frame, std::mt19937& random) {
    if (frame.size() < 2) return;
    // Offsets past the length prefix: the ids and the fields.
    const std::size_t body = frame.size() - 2;
    const auto at = [&] { return 2 + Below(random, body); };
    switch (Below(random, 8)) {
        case 0:
            // Flipping a bit always changes the byte, which writing a random value would not.
            if (body > 0) frame[at()] ^= static_cast<std::uint8_t>(1u << Below(random, 8));
            break;
        case 1:
            // Another kind of packet with the same fields.
            if (body > 0)
                frame[2 + Below(random, std::min<std::size_t>(body, 2))] = static_cast<std::uint8_t>(random());
            break;
        case 2:
            // A count, a text length or an id at the edge of its field.
            if (body >= 2) {
                // Two bytes are written, so the last offset is left out: a body of 2 allows only
                // offset 2.
                const std::size_t offset = 2 + Below(random, body - 1);
                const std::uint16_t value = kEdgeValues[Below(random, kEdgeValues.size())];
                frame[offset] = static_cast<std::uint8_t>(value & 0xFF);
                frame[offset + 1] = static_cast<std::uint8_t>(value >> 8);
            }
            break;
        case 3: {
            const std::size_t count = 1 + Below(random, 8);
            std::vector<std::uint8_t> extra(count);
            for (std::uint8_t& byte : extra) byte = static_cast<std::uint8_t>(random());
            // There are body + 1 places, from right after the prefix to the very end, so an empty
            // body works too.
            frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(2 + Below(random, body + 1)), extra.begin(),
                         extra.end());
            WriteLength(frame);
            break;
        }
        case 4:
            if (body > 0) {
                const std::size_t from = at();
                // Clipped to what is left: in a frame of 10 bytes, starting at 8, at most 2 go.
                const std::size_t count = std::min<std::size_t>(1 + Below(random, 8), frame.size() - from);
                frame.erase(frame.begin() + static_cast<std::ptrdiff_t>(from),
                            frame.begin() + static_cast<std::ptrdiff_t>(from + count));
                WriteLength(frame);
            }
            break;
        case 5:
            // Cut short, with the length telling the truth.
            frame.resize(2 + Below(random, body + 1));
            WriteLength(frame);
            break;
        case 6:
            // A 32-bit field, such as an id, a mass or a time, at the edge of its range.
            if (body >= 4) {
                const std::size_t offset = 2 + Below(random, body - 3);
                // The largest and the smallest signed 32-bit values, written below in
                // little-endian order.
                const std::uint32_t value = Below(random, 2) == 0 ? 0x7FFFFFFFu : 0x80000000u;
                for (std::size_t i = 0; i < 4; ++i) frame[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
            }
            break;
        default: {
            // Sent twice in a row.
            const std::vector<std::uint8_t> copy = frame;
            // The copy is needed because a vector cannot insert a range of itself. Both halves
            // keep their own correct prefix, so the length is not rewritten.
            frame.insert(frame.end(), copy.begin(), copy.end());
            break;
        }
    }
}

/// One direction of a connection: reads from one socket and writes to the other, one write at a time.
class ChaosProxy::Pipe {
public:
    Pipe(ChaosProxy& proxy, Link& link, Tcp::socket& from, Tcp::socket& to, bool mangle)
        : _proxy(proxy), _link(link), _from(from), _to(to), _mangle(mangle) {}

    void Start() { Read(); }

private:
    void Read();
    void Cut();
    void Queue(std::vector<std::uint8_t> bytes);
    void WriteNext();

    ChaosProxy& _proxy;
    // A plain reference, since the link owns this pipe; the handlers take a shared pointer to the
    // link, and that keeps the pipe alive as well.
    Link& _link;
    Tcp::socket& _from;
    Tcp::socket& _to;
    bool _mangle;
    std::array<std::uint8_t, 16 * 1024> _buffer{};
    /// Bytes read that do not yet make a whole frame.
    std::vector<std::uint8_t> _pending;
    // Chunks waiting to be sent, in order. While _writing is set, the front one is in use by the
    // running write and must not move or go away; adding at the back of a deque leaves it in
    // place.
    std::deque<std::vector<std::uint8_t>> _outbox;
    bool _writing = false;
};

// The sockets are declared before the pipes that refer to them. Only Down, from server to client,
// mangles.
struct ChaosProxy::Link : std::enable_shared_from_this<Link> {
    explicit Link(ChaosProxy& proxy)
        : Client(proxy._io),
          Server(proxy._io),
          Up(proxy, *this, Client, Server, false),
          Down(proxy, *this, Server, Client, true) {}

    // May be called again on a closed link, as errors are ignored. Closing the sockets makes
    // pending operations end with an error, and their handlers then let go of the link.
    void Close() {
        boost::system::error_code ignored;
        Client.close(ignored);
        Server.close(ignored);
        Closed = true;
    }

    Tcp::socket Client;
    Tcp::socket Server;
    Pipe Up;
    Pipe Down;
    bool Closed = false;
};

void ChaosProxy::Pipe::Read() {
    // shared_from_this needs a shared pointer to own the link already, so reading starts from
    // Accept and not from the constructor.
    _from.async_read_some(asio::buffer(_buffer),
                          [this, keep = _link.shared_from_this()](boost::system::error_code error, std::size_t count) {
                              // The end of either direction closes both.
                              if (error || _link.Closed) {
                                  _link.Close();
                                  return;
                              }
                              if (_mangle) {
                                  _pending.insert(_pending.end(), _buffer.begin(), _buffer.begin() + count);
                                  Cut();
                              } else {
                                  Queue(std::vector<std::uint8_t>(_buffer.begin(), _buffer.begin() + count));
                              }
                              Read();
                          });
}

// Frames may arrive split or joined. With 05 00 a b c 04 00 pending, the first five bytes go out
// as a frame, and the last two announce four bytes and wait for the rest.
void ChaosProxy::Pipe::Cut() {
    std::size_t start = 0;
    while (_pending.size() - start >= 2) {
        const std::size_t length = _pending[start] | (static_cast<std::size_t>(_pending[start + 1]) << 8);
        // The length includes the prefix, so 0 or 1 cannot be right, and a length of 0 would keep
        // this loop on the same spot for ever.
        if (length < 2) {
            // Not a frame this proxy can follow: the rest goes through as it is.
            Queue(std::vector<std::uint8_t>(_pending.begin() + static_cast<std::ptrdiff_t>(start), _pending.end()));
            start = _pending.size();
            break;
        }
        if (_pending.size() - start < length) break;
        std::vector<std::uint8_t> frame(_pending.begin() + static_cast<std::ptrdiff_t>(start),
                                        _pending.begin() + static_cast<std::ptrdiff_t>(start + length));
        start += length;
        // The draw is at least 0 and below 1, so a rate of 0 never mutates and a rate of 1 always
        // does.
        if (std::uniform_real_distribution<double>(0.0, 1.0)(_proxy._random) < _proxy._mutationRate.load()) {
            Mutate(frame, _proxy._random);
            ++_proxy._mutated;
        }
        Queue(std::move(frame));
    }
    // Erased once after the loop, so the remaining bytes are moved a single time however many
    // frames were cut.
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(start));
}

void ChaosProxy::Pipe::Queue(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) return;
    _outbox.push_back(std::move(bytes));
    // Two async_write calls running on one socket could mix their bytes, so a running write picks
    // up the new chunk when it ends.
    if (!_writing) WriteNext();
}

void ChaosProxy::Pipe::WriteNext() {
    if (_outbox.empty() || _link.Closed) {
        _writing = false;
        return;
    }
    _writing = true;
    asio::async_write(_to, asio::buffer(_outbox.front()),
                      [this, keep = _link.shared_from_this()](boost::system::error_code error, std::size_t) {
                          if (error) {
                              _writing = false;
                              _link.Close();
                              return;
                          }
                          // Removed only now, because the write was reading straight from this
                          // chunk.
                          _outbox.pop_front();
                          WriteNext();
                      });
}

// Port 0 lets the system choose a free port, which is then read back from the acceptor.
ChaosProxy::ChaosProxy(std::uint16_t targetPort, std::uint32_t seed)
    : _acceptor(_io, Tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
      _port(_acceptor.local_endpoint().port()),
      _targetPort(targetPort),
      _random(seed) {
    // Comes before the thread starts: run returns at once when there is nothing to wait for.
    Accept();
    _thread = std::thread([this] { _io.run(); });
}

// The links are closed on the thread that uses them. stop makes run return even with handlers
// still queued, so that join can finish.
ChaosProxy::~ChaosProxy() {
    asio::post(_io, [this] {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
        for (const std::shared_ptr<Link>& link : _links) link->Close();
        _links.clear();
        _io.stop();
    });
    _thread.join();
}

void ChaosProxy::DropAll() {
    asio::post(_io, [this] {
        for (const std::shared_ptr<Link>& link : _links) {
            // A link that closed by itself stays in the list until the next accept, so it must not
            // be counted as dropped.
            if (!link->Closed) ++_dropped;
            link->Close();
        }
        _links.clear();
    });
}

void ChaosProxy::Accept() {
    auto link = std::make_shared<Link>(*this);
    _acceptor.async_accept(link->Client, [this, link](boost::system::error_code error) {
        // Closing the acceptor ends up here and stops the chain of accepts.
        if (error) return;
        std::erase_if(_links, [](const std::shared_ptr<Link>& old) { return old->Closed; });
        boost::system::error_code connectError;
        // The port is read for each client, so a changed target applies from the next connection
        // on. The connect blocks this thread, and no traffic moves on other links meanwhile.
        link->Server.connect(Tcp::endpoint(asio::ip::address_v4::loopback(), _targetPort.load()), connectError);
        if (connectError) {
            link->Close();
        } else {
            _links.push_back(link);
            link->Up.Start();
            link->Down.Start();
        }
        // Accepts the next client also when the target refused this one, so clients can try again
        // once the server is back.
        Accept();
    });
}

}  // namespace Mitosa::Testing
