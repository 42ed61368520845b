#include "station/core/BkgPacket.h"

CBkgPacket::CBkgPacket(int nType, QObject* pWnd, uintptr_t pData1, uintptr_t pData2, double dValue1, double dValue2,
                       const QString& strText1, const QString& strText2, const QString& strText3,
                       const QString& strText4, const QString& strText5, const QString& strText6,
                       const QString& strText7)
    : m_nType(nType),
      m_hWnd(pWnd),
      m_dValue1(dValue1),
      m_dValue2(dValue2),
      m_pData1(pData1),
      m_pData2(pData2),
      m_strText1(strText1),
      m_strText2(strText2),
      m_strText3(strText3),
      m_strText4(strText4),
      m_strText5(strText5),
      m_strText6(strText6),
      m_strText7(strText7)
{
}
