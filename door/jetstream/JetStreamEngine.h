#pragma once

#include "door/jetstream/NatsLink.h"
#include "sharing/engine/Engine.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <map>
#include <set>

namespace InkDoor {

class JetStreamStream;

// The streams of a nats-server with JetStream, in files. It is away as long as it is: streams that are open go on by
// themselves once it is back.
class JetStreamEngine : public InkSharing::Engine
{
public:
    struct Settings
    {
        QString addresses; // of one server or of a cluster: "nats://user:password@host:port,nats://..."
        int replicas{1};   // of each stream; 3 on a cluster
    };

    explicit JetStreamEngine(const Settings &settings);
    ~JetStreamEngine() override;

    std::unique_ptr<InkSharing::Stream> open(const QString &lesson, Open how,
                                             InkSharing::StreamListener &listener) override;
    void remove(const QString &lesson, std::function<void(bool isRemoved)> done) override;

    bool isUp() const { return m_link.isUp(); }
    std::size_t waitingBytes() const { return m_link.waitingBytes(); } // that the server has not taken yet
    void whenChanged(std::function<void(bool isUp)> changed) { m_changed = std::move(changed); }

private:
    friend class JetStreamStream;

    using Answered = std::function<void(const NatsMessage *message)>; // null: there was no answer, and may be none

    // A question that waits for its answer, asked by a stream or, 0, by the engine.
    struct Question
    {
        quint64 stream{};
        qint64 deadline{};
        Answered answered;
    };

    void ask(quint64 stream, NatsMessage message, Answered answered);
    void forget(quint64 stream);
    void arrived(const NatsMessage &message);
    void changed(bool isUp);
    void paused();
    void tick();
    void giveUp(qint64 until);
    void takeOfInbox(const NatsMessage &message);
    void takeDelivered(const NatsMessage &message);
    void takeLive(const NatsMessage &message);
    QByteArray appendName() { return m_name + '-' + QByteArray::number(++m_lastAppend); }
    QByteArray deliveryName(quint64 stream, quint64 turn) const;
    QByteArray deliverySubject(quint64 stream, quint64 turn) const;
    JetStreamStream *find(quint64 stream) const;

    const Settings m_settings;
    const QByteArray m_name;  // chosen by chance
    const QByteArray m_inbox; // what is for this engine alone begins with it
    std::function<void(bool)> m_changed;
    std::map<quint64, JetStreamStream *> m_streams;
    std::map<QByteArray, std::set<quint64>> m_listening; // by the subject of what passes unstored
    std::map<quint64, Question> m_questions;             // in the order in which they were asked
    std::set<quint64> m_touched;                         // streams with entries that have to be told
    quint64 m_lastStream{};
    quint64 m_lastQuestion{};
    quint64 m_lastAppend{};
    QElapsedTimer m_clock;
    QTimer m_ticks;
    QTimer m_soon; // for answers that are none, which nobody hears from inside a call
    NatsLink m_link;
};

} // namespace InkDoor
