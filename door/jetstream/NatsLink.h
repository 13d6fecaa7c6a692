#pragma once

#include "door/jetstream/NatsInbox.h"

#include <QtCore/QSocketNotifier>
#include <QtCore/QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace InkDoor {

class NatsConnection;

// A connection to nats-server, made again for ever. Nothing here blocks its caller: what is sent goes through a thread
// of its own, and what comes is told on the caller's thread, many messages at a time.
class NatsLink
{
public:
    struct Listener
    {
        std::function<void(bool isUp)> changed;
        std::function<void(const NatsMessage &message)> arrived;
        std::function<void()> paused; // for now, nothing more has arrived
    };

    // `addresses` are servers of one cluster, "nats://user:password@host:port". What comes for
    // subjects that begin with `privatePrefix` is not dropped, what comes for others may be.
    NatsLink(const QString &addresses, QByteArray privatePrefix, Listener listener);

    // Sends what was given to be sent, for some seconds at most.
    ~NatsLink();
    NatsLink(const NatsLink &) = delete;
    NatsLink &operator=(const NatsLink &) = delete;

    bool isUp() const { return m_isUp; }

    // False, and nothing is sent, where the link is down or 16 MiB wait to be sent.
    bool send(NatsMessage message);
    std::size_t waitingBytes() const;

    // Subjects that are listened to, also after the link was down.
    void listen(const QByteArray &subject);
    void unlisten(const QByteArray &subject);

private:
    struct Command
    {
        enum class Kind { Send, Listen, Unlisten };

        Kind kind{};
        NatsMessage message; // of the others, only the subject
    };

    void add(Command command, std::size_t bytes);
    void takeArrived();
    void run();
    bool next(Command &command);
    bool isOver() const;

    const QStringList m_addresses;
    const QByteArray m_privatePrefix;
    const Listener m_listener;
    const std::shared_ptr<NatsInbox> m_inbox;
    QSocketNotifier m_notifier;
    bool m_isUp{};

    mutable std::mutex m_mutex; // guards what follows
    std::condition_variable m_wake;
    std::deque<Command> m_commands;
    std::size_t m_waiting{}; // bytes
    bool m_isEnding{};

    std::thread m_thread; // the last: it uses all of these
};

} // namespace InkDoor
