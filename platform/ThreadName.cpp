#include "platform/ThreadName.h"

#include <QFile>
#include <QThread>
#include <pthread.h>
#include <unistd.h>

namespace {
QByteArray SystemName(const QString& strName)
{
    QByteArray aby = strName.toUtf8().left(15);
    // Do not cut a multi-byte character in half.
    while (!aby.isEmpty() && (static_cast<unsigned char>(aby.back()) & 0xC0) == 0x80 &&
           QString::fromUtf8(aby).toUtf8() != aby)
        aby.chop(1);
    return aby;
}
}  // namespace

bool SetThreadName(int64_t nThreadId, const QString& strName)
{
    if (nThreadId == gettid())
        return pthread_setname_np(pthread_self(), SystemName(strName).constData()) == 0;
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(nThreadId));
    if (!comm.open(QIODevice::WriteOnly))
        return false;
    return comm.write(SystemName(strName)) >= 0;
}

void SetWinThreadName(QThread* pThread, const QString& strName)
{
    if (!pThread)
        return;
    pThread->setObjectName(strName);
    if (pThread == QThread::currentThread())
        pthread_setname_np(pthread_self(), SystemName(strName).constData());
}
