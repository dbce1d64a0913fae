#include "port/gui/InstanceChannel.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/ModalScope.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace port::gui {

namespace {

std::string RuntimeFolder(const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        ::mkdir(runtime, 0700);
        return runtime;
    }
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") + "/" +
                         name + "-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

} // namespace

InstanceChannel::InstanceChannel(std::string name)
{
    const std::string folder = RuntimeFolder(name);
    mLockPath = folder + "/" + name + ".lock";
    mSocketPath = folder + "/" + name + ".socket";
}

InstanceChannel::~InstanceChannel()
{
    Release();
}

bool InstanceChannel::BecomeFirst()
{
    if (mFirst)
        return true;
    const int fd = ::open(mLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // Without a lock file of its own the program still runs, as the first instance.
    if (fd < 0)
        std::fprintf(stderr, "Virelle: cannot lock %s\n", mLockPath.c_str());
    mLockFd = fd;
    mFirst = true;
    EnsureApplication();
    // A socket left by an instance that died is ours to replace: we hold the lock.
    QLocalServer::removeServer(QString::fromStdString(mSocketPath));
    mServer = std::make_unique<QLocalServer>();
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!mServer->listen(QString::fromStdString(mSocketPath)))
        std::fprintf(stderr, "Virelle: cannot listen on %s\n", mSocketPath.c_str());
    QObject::connect(mServer.get(), &QLocalServer::newConnection, mServer.get(), [this] {
        while (QLocalSocket* client = mServer->nextPendingConnection()) {
            // Each whole line is one request, answered at once; what a request does (opening a
            // file, which may ask a question) runs after this handler returns, so a sender that
            // goes away meanwhile frees nothing in use.
            const auto take = [this, client] {
                while (client->canReadLine()) {
                    const QByteArray line = client->readLine().chopped(1);
                    if (client->state() == QLocalSocket::ConnectedState) {
                        client->write("ok\n");
                        client->flush();
                    }
                    // Done between commands: a file handed while a dialog is open (a run of
                    // entries into one account) waits until that command ends, so no other
                    // window comes in front under the dialog; the dialog comes forward meanwhile.
                    if (IsModalOpen())
                        RaiseOpenModal();
                    RunBetweenCommands(
                        [this, server = QPointer<QLocalServer>(mServer.get()), message = line.toStdString()] {
                            // Nothing once the channel was released meanwhile.
                            if (server != nullptr && mReceiver)
                                mReceiver(message);
                        });
                }
            };
            QObject::connect(client, &QLocalSocket::readyRead, client, take);
            QObject::connect(client, &QLocalSocket::disconnected, client, [client, take] {
                take();
                client->deleteLater();
            });
            take();
            if (client->state() == QLocalSocket::UnconnectedState)
                client->deleteLater();
        }
    });
    return true;
}

bool InstanceChannel::SendToFirst(const std::string& message, int32_t timeoutMilliseconds)
{
    EnsureApplication();
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(mSocketPath));
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    QByteArray line = QByteArray::fromStdString(message);
    line.replace('\n', ' ');
    socket.write(line + "\n");
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMilliseconds))
            return false;
    return socket.readLine() == "ok\n";
}

void InstanceChannel::Release()
{
    if (mServer) {
        mServer->close();
        mServer.reset();
    }
    if (mLockFd >= 0)
        ::close(mLockFd);
    mLockFd = -1;
    mFirst = false;
}

} // namespace port::gui
