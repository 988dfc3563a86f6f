// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtpipeserver_p.h"

#include <QtCore/QWinEventNotifier>
#include <QtNetwork/QLocalSocket>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace QtLP_Private {

namespace {

// Pipe instances waiting for a client at the same time, as in QLocalServer:
// the most connections accepted in one pass of the event loop.
constexpr int instancesAtOnce = 8;
// What a client's WaitNamedPipe waits by default, in milliseconds.
constexpr DWORD defaultClientTimeout = 3000;

} // namespace

// Runs a fixed set of overlapped named-pipe instances and turns each client that connects into a
// QLocalSocket. listen() prepares the access rights, then gives every instance an event, a started
// connect and a notifier. When the event fires, instanceSignaled() moves the pipe handle into a
// socket, starts a new pipe in the same Instance, queues the socket and emits newConnection().
// Restarts use the security descriptor made in listen(), so its buffers must stay unchanged while
// instances run.
struct QtPipeServer::Instance
{
    HANDLE pipe = INVALID_HANDLE_VALUE;
    // Manual-reset, so it stays signaled until the next overlapped connect resets it; a client
    // that arrives before the notifier exists is still noticed.
    HANDLE event = nullptr;
    OVERLAPPED overlapped {};
    QWinEventNotifier *notifier = nullptr;
    // ConnectNamedPipe found a client already there.
    bool connected = false;
};

QtPipeServer::QtPipeServer(QObject *parent)
    : QObject(parent)
{
}

QtPipeServer::~QtPipeServer()
{
    close();
}

void QtPipeServer::setSocketOptions(QLocalServer::SocketOptions options)
{
    m_options = options;
}

bool QtPipeServer::listen(const QString &name)
{
    if (isListening()) {
        m_error = QStringLiteral("QtPipeServer::listen: already listening");
        return false;
    }
    m_error.clear();
    const QString prefix = QStringLiteral("\\\\.\\pipe\\");
    m_pipeName = name.startsWith(prefix) ? name : prefix + name;
    if (!makeSecurityDescriptor())
        return false;
    for (int i = 0; i < instancesAtOnce; ++i) {
        auto instance = std::make_unique<Instance>();
        instance->event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!instance->event) {
            setError("QtPipeServer::listen");
            close();
            return false;
        }
        if (!startInstance(*instance)) {
            // This instance is not in m_instances yet, so close() would not release its event; the
            // failed startInstance() has left no pipe open.
            CloseHandle(instance->event);
            close();
            return false;
        }
        // The lambda keeps this plain pointer and the system one to the OVERLAPPED; both stay
        // valid as the vector grows, because it moves the unique_ptr and not the Instance.
        Instance *raw = instance.get();
        instance->notifier = new QWinEventNotifier(instance->event, this);
        connect(instance->notifier, &QWinEventNotifier::activated, this, [this, raw] { instanceSignaled(raw); });
        m_instances.push_back(std::move(instance));
    }
    return true;
}

bool QtPipeServer::isListening() const
{
    return !m_instances.empty();
}

void QtPipeServer::close()
{
    for (const auto &instance : m_instances) {
        if (instance->notifier) {
            // Not deleted at once: close() may run inside its activation.
            instance->notifier->setEnabled(false);
            instance->notifier->deleteLater();
        }
        if (instance->pipe != INVALID_HANDLE_VALUE) {
            // The system writes into the OVERLAPPED until the wait has ended.
            if (!instance->connected && CancelIoEx(instance->pipe, &instance->overlapped)) {
                DWORD bytes = 0;
                // Waits until the cancelled connect has ended; only then may the Instance, with
                // its OVERLAPPED, be freed below. If CancelIoEx found nothing pending, there is
                // nothing to wait for.
                GetOverlappedResult(instance->pipe, &instance->overlapped, &bytes, TRUE);
            }
            CloseHandle(instance->pipe);
        }
        CloseHandle(instance->event);
    }
    m_instances.clear();
    qDeleteAll(m_pending);
    m_pending.clear();
}

QString QtPipeServer::errorString() const
{
    return m_error;
}

bool QtPipeServer::hasPendingConnections() const
{
    return !m_pending.isEmpty();
}

QLocalSocket *QtPipeServer::nextPendingConnection()
{
    return m_pending.isEmpty() ? nullptr : m_pending.dequeue();
}

// The same rights as QLocalServer gives for the options: full access for the
// user, the user's primary group and everyone, as chosen.
bool QtPipeServer::makeSecurityDescriptor()
{
    m_descriptor.clear();
    // WorldAccessOption is the user, group and other bits together, so this asks whether any of
    // them is set. UserAccessOption alone passes and gets a descriptor; with none, m_descriptor
    // stays empty and startInstance() passes null for the system's default rights.
    if (!(m_options & QLocalServer::WorldAccessOption))
        return true;

    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        setError("QtPipeServer::listen");
        return false;
    }
    // The first call only reports the size needed, the second fills the buffer. The SIDs used
    // below point into m_user and m_group, so those buffers must live as long as the descriptor.
    const auto tokenInformation = [token](TOKEN_INFORMATION_CLASS what, QByteArray *buffer) {
        DWORD size = 0;
        GetTokenInformation(token, what, nullptr, 0, &size);
        buffer->fill(0, int(size));
        return size > 0 && GetTokenInformation(token, what, buffer->data(), size, &size);
    };
    const bool known = tokenInformation(TokenUser, &m_user) && tokenInformation(TokenPrimaryGroup, &m_group);
    CloseHandle(token);
    if (!known) {
        setError("QtPipeServer::listen");
        return false;
    }
    PSID user = reinterpret_cast<TOKEN_USER *>(m_user.data())->User.Sid;
    PSID group = reinterpret_cast<TOKEN_PRIMARY_GROUP *>(m_group.data())->PrimaryGroup;
    DWORD worldSize = SECURITY_MAX_SID_SIZE;
    m_world.fill(0, int(worldSize));
    PSID world = m_world.data();
    if (!CreateWellKnownSid(WinWorldSid, nullptr, world, &worldSize)) {
        setError("QtPipeServer::listen");
        return false;
    }

    const DWORD aceSize = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
    // Each entry takes 8 bytes plus its SID, which starts in place of the DWORD subtracted above.
    // With SIDs of 28, 28 and 12 bytes this gives 8 + 24 + 68 = 100, already a multiple of 4, so
    // the rounding leaves it.
    DWORD aclSize = sizeof(ACL) + 3 * aceSize + GetLengthSid(user) + GetLengthSid(group) + GetLengthSid(world);
    aclSize = (aclSize + sizeof(DWORD) - 1) & ~DWORD(sizeof(DWORD) - 1);
    m_acl.fill(0, int(aclSize));
    auto *acl = reinterpret_cast<PACL>(m_acl.data());
    m_descriptor.fill(0, int(sizeof(SECURITY_DESCRIPTOR)));
    auto *descriptor = reinterpret_cast<PSECURITY_DESCRIPTOR>(m_descriptor.data());
    const auto allow = [acl](bool wanted, PSID sid) {
        return !wanted || AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid);
    };
    // An option that is not chosen counts as success without adding an entry, so UserAccessOption
    // alone gives a list with one entry, for the user. The descriptor stores pointers to the SIDs
    // and the ACL, not copies.
    if (!InitializeAcl(acl, aclSize, ACL_REVISION) || !allow(m_options & QLocalServer::UserAccessOption, user)
        || !allow(m_options & QLocalServer::GroupAccessOption, group)
        || !allow(m_options & QLocalServer::OtherAccessOption, world)
        || !InitializeSecurityDescriptor(descriptor, SECURITY_DESCRIPTOR_REVISION)
        || !SetSecurityDescriptorOwner(descriptor, user, FALSE) || !SetSecurityDescriptorGroup(descriptor, group, FALSE)
        || !SetSecurityDescriptorDacl(descriptor, TRUE, acl, FALSE)) {
        m_descriptor.clear();
        setError("QtPipeServer::listen");
        return false;
    }
    return true;
}

bool QtPipeServer::startInstance(Instance &instance)
{
    SECURITY_ATTRIBUTES attributes {};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = FALSE;
    attributes.lpSecurityDescriptor = m_descriptor.isEmpty() ? nullptr : m_descriptor.data();
    instance.pipe = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(m_pipeName.utf16()),
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
        PIPE_UNLIMITED_INSTANCES, 0, 0, defaultClientTimeout, &attributes);
    if (instance.pipe == INVALID_HANDLE_VALUE) {
        setError("QtPipeServer::listen");
        return false;
    }
    instance.overlapped = OVERLAPPED {};
    instance.overlapped.hEvent = instance.event;
    instance.connected = false;
    // An overlapped connect normally returns zero, with ERROR_IO_PENDING while no client is there;
    // the system signals the event later, when one arrives.
    if (!ConnectNamedPipe(instance.pipe, &instance.overlapped)) {
        switch (GetLastError()) {
        case ERROR_IO_PENDING:
            return true;
        case ERROR_PIPE_CONNECTED:
            // A client came between the two calls; the event does not tell.
            instance.connected = true;
            SetEvent(instance.event);
            return true;
        default:
            setError("QtPipeServer::listen");
            CloseHandle(instance.pipe);
            instance.pipe = INVALID_HANDLE_VALUE;
            return false;
        }
    }
    instance.connected = true;
    SetEvent(instance.event);
    return true;
}

void QtPipeServer::instanceSignaled(Instance *instance)
{
    // Watched again only after the posted events of this pass have run.
    instance->notifier->setEnabled(false);
    // Several instances may fire in one pass; the flag lets them share one queued
    // resumeInstances().
    if (!m_resumePosted) {
        m_resumePosted = true;
        QMetaObject::invokeMethod(this, &QtPipeServer::resumeInstances, Qt::QueuedConnection);
    }

    DWORD bytes = 0;
    QLocalSocket *socket = nullptr;
    // With connected set, no operation was left pending, so GetOverlappedResult is asked only
    // about a connect that was.
    if (instance->connected || GetOverlappedResult(instance->pipe, &instance->overlapped, &bytes, FALSE)) {
        socket = new QLocalSocket(this);
        socket->setSocketDescriptor(reinterpret_cast<qintptr>(instance->pipe));
        // The socket has the handle now, so close() must not close it as well.
        instance->pipe = INVALID_HANDLE_VALUE;
    } else if (GetLastError() == ERROR_IO_INCOMPLETE) {
        return;
    } else {
        // The client left before it was accepted; the instance starts over.
        DisconnectNamedPipe(instance->pipe);
        CloseHandle(instance->pipe);
        instance->pipe = INVALID_HANDLE_VALUE;
    }
    // An instance that cannot start again stays closed; the others go on.
    startInstance(*instance);
    // This comes last because a slot may call close(), which frees the instance; nothing here
    // touches it after the signal.
    if (socket) {
        m_pending.enqueue(socket);
        Q_EMIT newConnection();
    }
}

void QtPipeServer::resumeInstances()
{
    // Cleared so that the next signal can post a new call. An instance whose restart failed has no
    // pipe and stays unwatched.
    m_resumePosted = false;
    for (const auto &instance : m_instances) {
        if (instance->pipe != INVALID_HANDLE_VALUE)
            instance->notifier->setEnabled(true);
    }
}

void QtPipeServer::setError(const char *function)
{
    m_error = QLatin1String(function) + QLatin1String(": ") + qt_error_string(int(GetLastError()));
}

} // namespace QtLP_Private
