#include "platform/LastError.h"
#include "station/core/SocketErrorText.h"
#include "station/core/SystemMessages.h"
#include "station/core/Win32Error.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(Win32Error, OneLineMessages)
{
    EXPECT_EQ(CWin32Error(2).m_strText, "The system cannot find the file specified. ");
    EXPECT_EQ(CWin32Error(32).m_strText, "The process cannot access the file because it is being used by another process. ");
    EXPECT_EQ(CWin32Error(10061).m_strText, "No connection could be made because the target machine actively refused it. ");
    const CWin32Error unknown(4294967295u);
    EXPECT_EQ(unknown.m_nCode, 4294967295u);
    EXPECT_EQ(unknown.m_strText, "Unknown error 4294967295");
    EXPECT_EQ(unknown.m_hModule, nullptr);
}

TEST(Win32Error, InsertsAndInnerLineBreaks)
{
    EXPECT_EQ(CWin32Error(193, "C:\\Tools\\x.exe").m_strText, "C:\\Tools\\x.exe is not a valid Win32 application. ");
    EXPECT_EQ(CWin32Error(193).m_strText, " is not a valid Win32 application. ");
    EXPECT_EQ(CWin32Error(34, "A:", "Disk 2", "1234-ABCD").m_strText,
              "The wrong diskette is in the drive. Insert Disk 2 (Volume Serial Number: 1234-ABCD) into drive A:. ");
    EXPECT_EQ(ExpandMessageInserts("100%% %1%n%2%0ignored", {"a"}), "100% a\r\n");
}

TEST(Win32Error, DefaultTakesTheThreadsLastError)
{
    platform::SetLastErrorCode(5);
    const CWin32Error error;
    EXPECT_EQ(error.m_nCode, 5u);
    EXPECT_EQ(error.m_strText, "Access is denied. ");
}

TEST(Win32Error, EveryErrorTheSuiteMapsFromErrnoHasAMessage)
{
    for (int nErrno = 0; nErrno < 134; ++nErrno) {
        const uint32_t nCode = platform::WinErrorFromErrno(nErrno);
        QString strMessage;
        EXPECT_TRUE(LookupSystemMessage(nCode, strMessage)) << "errno " << nErrno << " -> " << nCode;
        EXPECT_TRUE(strMessage.endsWith("\r\n"));
    }
}

TEST(SocketErrorText, KnownAndUnknownCodes)
{
    const SocketErrorText refused(10061);
    EXPECT_TRUE(refused.m_bFound);
    EXPECT_EQ(refused.m_nCode, 10061);
    EXPECT_EQ(refused.m_strText, "No connection could be made because the target machine actively refused it.\r\n");

    const SocketErrorText unknown(10999);
    EXPECT_FALSE(unknown.m_bFound);
    EXPECT_EQ(unknown.m_strText, "Unknown Windows socket error 10999");
    EXPECT_EQ(SocketErrorText(-7).m_strText, "Unknown Windows socket error -7");
}
