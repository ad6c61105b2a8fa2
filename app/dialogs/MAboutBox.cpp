/*
 * Shows the product's name, version and a scaled banner, with a line of text that opens Qt's own
 * about box. The constructor lets Form build the widgets, fills in the product texts, then draws
 * the banner and colours the text line. The two update methods run again as the system watcher
 * reports changes of palette or, for the banner, of pixel ratio. A click on the link and a key
 * press on its label both end in showAboutQt.
 */
#include "app/dialogs/MAboutBox.h"

#include "core/util/MGlobalObject.h"
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <cmath>

namespace {

QLabel* aboutLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QHBoxLayout* aboutRow(const char* name)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->setContentsMargins(10, 0, 10, 0);
    return row;
}

} // namespace

std::function<void(QWidget*, const QString&)> MAboutBox::showAboutQt
    = [](QWidget* parent, const QString& title) { QMessageBox::aboutQt(parent, title); };

struct MAboutBox::Form
{
    QLabel* banner = nullptr;
    QLabel* name = nullptr;
    QLabel* label = nullptr;
    QLabel* version = nullptr;
    QLabel* qtLabel = nullptr;
    QPushButton* pushButton = nullptr;

    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("MAboutBox"));
        dialog->resize(500, 205);
        auto* column = new QVBoxLayout(dialog);
        column->setObjectName(QStringLiteral("verticalLayout_3"));
        // Only the bottom margin of the style is kept: with none at the sides and top the banner
        // can reach the dialog's edges, and aboutRow gives the text rows their own 10 pixels on
        // each side.
        column->setContentsMargins(0, 0, 0, column->contentsMargins().bottom());

        banner = aboutLabel("banner", QString(), dialog);
        column->addWidget(banner);

        QHBoxLayout* title = aboutRow("horizontalLayout_4");
        name = aboutLabel("name", QString(), dialog);
        label = aboutLabel("label", QStringLiteral(" - "), dialog);
        version = aboutLabel("version", QString(), dialog);
        for (QLabel* part : { name, label, version }) {
            part->setAlignment(Qt::AlignCenter);
            title->addWidget(part);
        }
        title->addSpacerItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        column->addLayout(title);
        column->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));

        QHBoxLayout* bottom = aboutRow("horizontalLayout_2");
        auto* note = new QVBoxLayout;
        note->setObjectName(QStringLiteral("verticalLayout"));
        // Three translated parts join into one sentence, with %2 as the link. Its target "Qt" is
        // only a marker: the label emits linkActivated for it, and the slot ignores the value.
        qtLabel = aboutLabel("qtLabel",
            QStringLiteral(
                "<p>%1<a href=\"Qt\"><span style=\"text-decoration: underline; color:#808080;\">%2</span></a>%3</p>")
                .arg(MAboutBox::tr("This software uses the "), MAboutBox::tr("Qt toolkit"),
                    MAboutBox::tr(" under the GNU LGPL version 3.")),
            dialog);
        note->addWidget(qtLabel);
        bottom->addLayout(note);
        bottom->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        auto* buttonColumn = new QVBoxLayout;
        buttonColumn->setObjectName(QStringLiteral("verticalLayout_2"));
        buttonColumn->addSpacerItem(new QSpacerItem(20, 18, QSizePolicy::Minimum, QSizePolicy::Expanding));
        pushButton = new QPushButton(MAboutBox::tr("OK"), dialog);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        buttonColumn->addWidget(pushButton);
        bottom->addLayout(buttonColumn);
        column->addLayout(bottom);

        dialog->setWindowTitle(MAboutBox::tr("About"));
        QObject::connect(pushButton, &QPushButton::clicked, dialog, &QDialog::accept);
    }
};

MAboutBox::MAboutBox(QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_form(std::make_unique<Form>())
    , m_watcher(this, this)
{
    m_form->setupUi(this);
    // Connects the label's linkActivated signal to on_qtLabel_linkActivated by the object name
    // "qtLabel", so it has to come after setupUi. Renaming only the label or only the slot would
    // leave the link dead.
    QMetaObject::connectSlotsByName(this);

    const MProductInfo& product = theGlobalObject.productInfo;
    setWindowTitle(tr("About %1").arg(product.translatedFullName));
    m_form->name->setText(product.translatedFullName);
    m_form->version->setText(versionText());

    updateBanner();
    connect(&m_watcher, &MSystemWatcher::devicePixelRatioChanged, this, &MAboutBox::updateBanner);
    updateText();
    connect(&m_watcher, &MSystemWatcher::paletteChanged, this, &MAboutBox::updateText);
    // The banner has a light and a dark picture.
    connect(&m_watcher, &MSystemWatcher::paletteChanged, this, &MAboutBox::updateBanner);

    m_form->qtLabel->setFocusPolicy(Qt::StrongFocus);
    m_form->qtLabel->installEventFilter(this);
    m_form->qtLabel->setAccessibleName(tr("About Qt"));

    // The size hint depends on the banner already being in place. The new width may differ from
    // the one that banner was scaled for, so it is drawn once more after the resize.
    resize(sizeHint());
    updateBanner();
}

// Defined here, where Form is a complete type, as destroying the unique_ptr requires.
MAboutBox::~MAboutBox() = default;

QString MAboutBox::versionText()
{
    QString text = tr("Version %1").arg(theGlobalObject.productInfo.version.print(2).ToQString());
    const QString architecture = MProductInfo::buildArchitecture();
    if (!architecture.isEmpty())
        text += QStringLiteral(" (") + architecture + QLatin1Char(')');
    return text;
}

void MAboutBox::updateBanner()
{
    double width = m_bannerSize.width();
    double height = m_bannerSize.height();
    // Never below its own size; wider dialogs get a banner as wide, in proportion.
    if (width < this->width()) {
        // If m_bannerSize were 400 by 100 in a dialog 500 wide, the factor would be 1.25 and the
        // banner 500 by 125; at a pixel ratio of 1.5 the pixmap would then hold 750 by 188 pixels.
        const double factor = this->width() / width;
        width *= factor;
        height *= factor;
    }
    const QString path = theGlobalObject.isDarkScheme() ? QStringLiteral(":/AppSpecific/res/AboutBoxLogo Dark.svg")
                                                        : QStringLiteral(":/AppSpecific/res/AboutBoxLogo.svg");
    // Drawn at the device's pixels and stretched to the whole size, so that the banner meets
    // both edges of the dialog at every scale.
    const double ratio = devicePixelRatioF();
    const QSize size(int(std::lround(width)), int(std::lround(height)));
    QSvgRenderer logo(path);
    QPixmap banner;
    if (logo.isValid()) {
        banner = QPixmap((QSizeF(size) * ratio).toSize());
        banner.fill(Qt::transparent);
        QPainter painter(&banner);
        logo.render(&painter);
        painter.end();
        // Tells the label how many pixels make up one unit of layout. Without it the banner would
        // be laid out too large wherever the ratio is above 1.
        banner.setDevicePixelRatio(ratio);
    }
    m_form->banner->setPixmap(banner);
}

void MAboutBox::updateText()
{
    // Starts from the application's palette for the label and not from the label's current one, so
    // the colours set here last time do not hide a change of scheme.
    QPalette palette = QApplication::palette(m_form->qtLabel);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::WindowText, palette.color(group, QPalette::PlaceholderText));
    m_form->qtLabel->setPalette(palette);
}

void MAboutBox::on_qtLabel_linkActivated(const QString&)
{
    showAboutQt(this, tr("About Qt"));
}

bool MAboutBox::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_form->qtLabel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            showAboutQt(this, tr("About Qt"));
            // Consumes the key, so that Return does not travel on to the dialog, where it could
            // press the default button and close the box.
            return true;
        }
    }
    return MFixedSizeDialog::eventFilter(object, event);
}
