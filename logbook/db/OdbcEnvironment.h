#pragma once

// The process's one ODBC 3 environment handle, shared by every connection. Allocated on
// first use and freed when the last holder lets it go.

#include <memory>
#include <sql.h>

class COdbcEnvironment {
public:
    ~COdbcEnvironment();
    COdbcEnvironment(const COdbcEnvironment&) = delete;
    COdbcEnvironment& operator=(const COdbcEnvironment&) = delete;

    // The shared environment; throws CDBException when it cannot be allocated.
    static std::shared_ptr<COdbcEnvironment> Shared();

    SQLHENV GetHandle() const { return m_hEnv; }

private:
    COdbcEnvironment();
    SQLHENV m_hEnv = SQL_NULL_HENV;
};
