#include "rig/controls/widgets/ApplyTheme.h"

#include "rig/controls/ThemeMapping.h"

#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolBar>

void CApplyTheme::Apply()
{
    const ThemeCodes codes = MapThemeIndex(m_nTheme);
    if (m_bPaintManager) {
        if (QStyle* pStyle = QStyleFactory::create(codes.b == 0 ? QStringLiteral("Windows") : QStringLiteral("Fusion")))
            QApplication::setStyle(pStyle);
    }
    for (const QPointer<QToolBar>& pBar : m_apCommandBars) {
        if (!pBar)
            continue;
        pBar->setProperty("zlvThemeCode", codes.c);
        pBar->updateGeometry();
        pBar->update();
    }
    if (m_pStatus)
        m_pStatus->update();
    if (m_pFontWindow)
        m_pFontWindow->setFont(QApplication::font("QMessageBox"));
}

void CApplyTheme::Reset()
{
    m_nTheme = 0;
    m_nSystemTheme = 0;
    m_bPaintManager = false;
    m_apCommandBars.clear();
    m_pStatus = nullptr;
    m_pFontWindow = nullptr;
}
