#include "logbook/db/OdbcEnvironment.h"

#include "logbook/db/DBException.h"

#include <QMutex>
#include <sqlext.h>

COdbcEnvironment::COdbcEnvironment()
{
    const SQLRETURN nRet = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv);
    if (!SQL_SUCCEEDED(nRet))
        throw CDBException(QStringLiteral("The ODBC environment cannot be allocated."), QStringLiteral("HY001"), nRet);
    const SQLRETURN nVersion =
        SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(SQL_OV_ODBC3)), 0);
    if (!SQL_SUCCEEDED(nVersion)) {
        CDBException e = CDBException::FromHandle(SQL_HANDLE_ENV, m_hEnv, nVersion);
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
        m_hEnv = SQL_NULL_HENV;
        throw e;
    }
}

COdbcEnvironment::~COdbcEnvironment()
{
    if (m_hEnv != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
}

std::shared_ptr<COdbcEnvironment> COdbcEnvironment::Shared()
{
    static QMutex s_mutex;
    static std::weak_ptr<COdbcEnvironment> s_weak;
    QMutexLocker lock(&s_mutex);
    std::shared_ptr<COdbcEnvironment> pEnv = s_weak.lock();
    if (!pEnv) {
        pEnv.reset(new COdbcEnvironment());
        s_weak = pEnv;
    }
    return pEnv;
}
