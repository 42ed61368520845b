#include "rig/controls/widgets/CustomisePageHelp.h"

#include "rig/controls/FileFunctions.h"
#include "rig/controls/MagicTextRules.h"
#include "rig/controls/widgets/MagicControls.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {
constexpr unsigned kHelpResource = 577;

void RegisterHelp()
{
    static const bool s_bDone = [] {
        RegisterTextResource(
            kHelpResource,
            QByteArray("<h3>Customising the toolbars</h3>"
                       "<p>The look of the command bars follows the theme chosen on the preferences' theme page "
                       "(press <b>Themes</b>).</p>"
                       "<p>To change a toolbar button, right-click it while this sheet is open: you can change its "
                       "text, its image and whether it shows text, image or both. Images can be pasted from the "
                       "clipboard; pixels in the transparent colour shown below take the theme's colour.</p>"
                       "<p>Buttons can be dragged from one toolbar to another, or off a toolbar to remove them; "
                       "the Commands page lists every command that can be dragged onto a toolbar.</p>\r\n"
                       "-#-EOF-#-\r\n"));
        return true;
    }();
    (void)s_bDone;
}
}  // namespace

CCustomisePageHelp::CCustomisePageHelp(QWidget* pParent) : QWidget(pParent)
{
    RegisterHelp();
    setWindowTitle(QStringLiteral("Help"));
    auto* pLayout = new QGridLayout(this);
    m_pText = new CMagicRichEditCtrl(this);
    m_pText->setReadOnly(true);
    m_pText->LoadTextResource(kHelpResource);
    pLayout->addWidget(m_pText, 0, 0, 1, 3);
    m_pHelp = new QPushButton(QStringLiteral("&Help"), this);
    m_pThemes = new QPushButton(QStringLiteral("&Themes"), this);
    const QColor face = palette().color(QPalette::Button);
    m_pTransparent = new QLabel(QStringLiteral("Transparent RGB = %1,%2,%3").arg(face.red()).arg(face.green()).arg(face.blue()), this);
    m_pTransparent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pLayout->addWidget(m_pHelp, 1, 0);
    pLayout->addWidget(m_pThemes, 1, 1);
    pLayout->addWidget(m_pTransparent, 1, 2);
    connect(m_pThemes, &QPushButton::clicked, this, [this] { emit themesRequested(10); });
    connect(m_pHelp, &QPushButton::clicked, this, [this] {
        const QString strPath = m_pText->SaveToFolder(RigDataFolder(), QStringLiteral("Zelvane"));
        if (!strPath.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
    });
}
