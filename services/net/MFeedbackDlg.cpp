/*
 * Collects a message, puts optional diagnostics in front of it and sends both as one signed
 * request. The send runs under an MDownloader, after which the reply itself is judged: success
 * closes the dialog, failure keeps it open with the text. The diagnostics come as lists of lines
 * from separate methods, each section closed by a line holding a single space, and diagnosticsText
 * joins them according to the two check boxes. A static initializer at the end gives the main
 * window a function that opens the dialog.
 */
#include "services/net/MFeedbackDlg.h"

#include "app/online/net/NetworkReplies.h"
#include "app/services/DialogSeams.h"
#include "app/window/MainWindow.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/CStringArray.h"
#include "core/util/MGlobalObject.h"
#include "core/util/TextPredicates.h"
#include "core/util/TextUtils.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "services/net/MDownloader.h"
#include "services/net/SignedRequest.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QSysInfo>
#include <QtCore/QUuid>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtNetwork/QNetworkReply>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

// How long a send may run before its progress dialog appears; passed on as MDownloader::showDelay,
// where a negative value means never.
int MFeedbackDlg::progressShowDelayMs = 2000;

namespace {

// Looks the text up under the fixed context MFeedbackDlg, which lets the free functions here share
// the translations of the class. A text without a translation comes back unchanged.
QString feedbackText(const char* text)
{
    return QCoreApplication::translate("MFeedbackDlg", text);
}

// The maker's feedback agent, as the User-Agent names it.
const QString kFeedbackAgent = QStringLiteral("Feedback Agent");

// The first newline ends the last line of the diagnostics, the dashes get a line of their own, and
// an empty line follows before the typed message.
const QString kSeparator = QStringLiteral("\n") + QString(51, QLatin1Char('-')) + QStringLiteral("\n\n");

// Up to 15 significant digits without trailing zeros: 1.5 gives "1.5" and 2.0 gives "2".
QString decimalText(double value)
{
    return QString::number(value, 'g', 15);
}

// Lays the object out from the origin and returns the debug text of the resulting box, so that the
// sizes of different objects can be compared.
QString measured(MPrintable& printable, MDrawContext& context)
{
    MLayoutBox box;
    MIntPoint position(0, 0);
    printable.layout(&box, &context, &position, 1);
    return box.toDebugString().ToQString();
}

QLabel* wrappedLabel(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(feedbackText(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

// Returns the stored id, or makes one and stores it. A machine without an id of its own gets a
// random one, and only the stored value keeps that the same from one message to the next.
// QSettings finds its place through the application's organization and name, so those must be set
// before the first call.
QString feedbackMachineId()
{
    QSettings settings;
    const QString key = QStringLiteral("Feedback/MachineId");
    QString id = settings.value(key).toString();
    if (!id.isEmpty())
        return id;
    QByteArray identity = QSysInfo::machineUniqueId();
    if (identity.isEmpty())
        identity = QUuid::createUuid().toRfc4122();
    // The fixed prefix makes this hash differ from a plain hash of the same machine id. SHA-256
    // gives 64 hex digits, of which the first 32, or 128 bits, are kept. Changing the prefix or
    // the length affects only machines that have no id stored yet.
    id = QString::fromLatin1(
        QCryptographicHash::hash("worksheets-feedback:" + identity, QCryptographicHash::Sha256).toHex().left(32));
    settings.setValue(key, id);
    return id;
}

// The order matters: diagnosticsText reads the check boxes that buildForm creates, and the slots
// are connected by the object names given there.
MFeedbackDlg::MFeedbackDlg(QWidget* parent)
    : QDialog(parent)
{
    buildForm();
    m_extraInfo->setPlainText(diagnosticsText());
    // Makes room for all the lines without scrolling, with the width of an "i" as slack: a
    // document 120 high and an "i" 4 wide give 124.
    m_extraInfo->setMinimumHeight(
        int(m_extraInfo->document()->size().height()) + m_extraInfo->fontMetrics().horizontalAdvance(QLatin1Char('i')));
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    // A style may report zero or a negative number when it has no single spacing value; 6 is used
    // then.
    m_messageBox->setSpacing(spacing > 0 ? spacing : 6);
    QMetaObject::connectSlotsByName(this);
    // No textChanged signal has come yet, so the Send button gets its first state by a direct
    // call.
    on_message_textChanged();
}

void MFeedbackDlg::buildForm()
{
    setObjectName(QStringLiteral("MFeedbackDlg"));
    resize(423, 494);
    setWindowTitle(feedbackText("Send Feedback"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(
        outer->contentsMargins().left(), outer->contentsMargins().top(), outer->contentsMargins().right(), 6);
    auto* column = new QVBoxLayout();
    column->setSpacing(24);
    outer->addLayout(column);

    auto* labels = new QVBoxLayout();
    labels->setSpacing(18);
    labels->addWidget(wrappedLabel(this, "label", "Send comments, suggestions, and problems using the space below."));
    labels->addWidget(wrappedLabel(this, "label_2", "If you would like a reply, please include your e-mail address."));
    labels->addWidget(wrappedLabel(this, "label_3",
        "When reporting a problem please provide as much detail as possible so that the problem can be "
        "recreated.  If possible, recreate the error yourself."));
    column->addLayout(labels);

    m_messageBox = new QVBoxLayout();
    m_message = new QTextEdit(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setAcceptRichText(false);
    m_message->setMinimumWidth(410);
    m_message->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_message->setPlaceholderText(feedbackText("Love your software guys!  Keep up the great work."));
    // The stretch of 1 gives the message field the extra height when the dialog grows.
    m_messageBox->addWidget(m_message, 1);
    m_messageBox->addSpacing(18);
    m_includeFontInfo = new QCheckBox(feedbackText("Include font information"), this);
    m_includeFontInfo->setObjectName(QStringLiteral("includeFontInfo"));
    m_messageBox->addWidget(m_includeFontInfo);
    m_includeSysInfo = new QCheckBox(feedbackText("Include the following basic system information"), this);
    m_includeSysInfo->setObjectName(QStringLiteral("includeSysInfo"));
    // Set here, before the constructor asks for the diagnostics, so the box below opens with the
    // system information and without the fonts.
    m_includeSysInfo->setChecked(true);
    m_messageBox->addWidget(m_includeSysInfo);
    m_extraInfo = new QTextEdit(this);
    m_extraInfo->setObjectName(QStringLiteral("extraInfo"));
    m_extraInfo->setReadOnly(true);
    // Without wrapping, each diagnostic line stays one line, and the height measured in the
    // constructor does not depend on the width.
    m_extraInfo->setLineWrapMode(QTextEdit::NoWrap);
    m_extraInfo->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_messageBox->addWidget(m_extraInfo);
    column->addLayout(m_messageBox, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_sendButton = new QPushButton(feedbackText("Send"), this);
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    buttons->addWidget(m_sendButton);
    buttons->addSpacing(10);
    auto* cancelButton = new QPushButton(feedbackText("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // There is no on_cancelButton_clicked slot, so this button is connected by hand.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancelButton);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(buttons);
}

// Counts blanks too: "Hello" with 5 characters keeps Send disabled, and a sixth enables it.
void MFeedbackDlg::on_message_textChanged()
{
    m_sendButton->setEnabled(m_message->toPlainText().size() > 5);
}

// Sends the message and waits for the outcome. The dialog closes only after a success; when the
// question about the missing address is not answered with 0, or the send fails, the typed text
// stays in place.
void MFeedbackDlg::on_sendButton_clicked()
{
    const QString typed = m_message->toPlainText();
    CStringArray addresses;
    // The address is looked for in the message itself, as the form has no field for it.
    extractEmailAddresses(CString(typed), addresses);
    if (addresses.GetSize() == 0) {
        const int answer = MainWindow::askYesNoCancel(this, feedbackText("No Email Address"),
            feedbackText("You did not include an email address.  We will have no way to reply to your "
                         "feedback.\n\nSend the message anyway?"));
        if (answer != 0)
            return;
    }
    // The diagnostics are gathered again for the send, so the check boxes as they stand now
    // decide, not the text shown when the dialog opened. With both cleared, the message goes out
    // alone, without the separator.
    const bool withDiagnostics = m_includeSysInfo->isChecked() || m_includeFontInfo->isChecked();
    QJsonObject request;
    request.insert(QStringLiteral("action"), QStringLiteral("Feedback"));
    request.insert(QStringLiteral("machineId"), feedbackMachineId());
    request.insert(QStringLiteral("message"), withDiagnostics ? diagnosticsText() + kSeparator + typed : typed);
    theGlobalObject.log.log(MLogFile::Information, "Sending feedback");
    QNetworkReply* reply = postSignedRequest(&request, theGlobalObject.productInfo.userAgent(kFeedbackAgent));
    {
        // The downloader keeps a plain pointer to the reply, so this block ends its life before
        // the reply is deleted. The result of exec is not used; the reply is examined below
        // instead.
        MDownloader downloader(reply, this);
        downloader.autoClose = true;
        downloader.showDelay = progressShowDelayMs;
        downloader.exec();
    }
    // Only an answer of the service means the message arrived; otherwise the teacher keeps the
    // dialog and the text to send again.
    const bool sent = replySucceeded(reply);
    // The failure text is read from the reply and so has to be taken before the delete.
    const QString failure = sent ? QString() : replyFailureText(reply);
    delete reply;
    if (sent) {
        accept();
        return;
    }
    theGlobalObject.log.log(MLogFile::Warning, "Feedback not sent: %s", failure.toLocal8Bit().constData());
    DialogSeams::message(this, 2, feedbackText("Send Feedback"),
        feedbackText("Your feedback could not be sent (%1). Your message is still here; please try again later.")
            .arg(failure));
}

// Puts the system lines before the font lines. The last closing line is dropped, while one between
// two sections stays and separates them. With both boxes cleared the result is empty.
QString MFeedbackDlg::diagnosticsText() const
{
    QStringList lines;
    if (m_includeSysInfo->isChecked())
        lines += systemInformation();
    if (m_includeFontInfo->isChecked())
        lines += fontInformation();
    if (!lines.isEmpty() && lines.last() == QLatin1String(" "))
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

QStringList MFeedbackDlg::systemInformation() const
{
    const MProductInfo& product = theGlobalObject.productInfo;
    QStringList lines;
    lines << QStringLiteral("%1 - %2 (Version %3)")
                 .arg(product.fullName.ToQString(), product.bannerWord.ToQString(),
                     product.version.print(2).ToQString());
    lines << operatingSystemDescription().ToQString();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool several = screens.size() >= 2;
    // The count is left out for a single screen, just as screenLine leaves out the number.
    if (several)
        lines << QStringLiteral("Num screens: %1").arg(screens.size());
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QScreen* screen = screens.at(i);
        // Screens are numbered from 1. The geometry is in device-independent pixels, so 1920 x
        // 1080 at a ratio of 1.5 means 2880 x 1620 on the panel.
        lines << screenLine(int(i + 1), int(screens.size()), screen->geometry().size(), screen->devicePixelRatio(),
            screen->logicalDotsPerInch(), screen == QGuiApplication::primaryScreen());
    }
    lines << QStringLiteral("Default printer: ") + QPrinterInfo::defaultPrinter().makeAndModel();
    // diagnosticsText compares the last line with exactly this text, so the two must change
    // together.
    lines << QStringLiteral(" ");
    return lines;
}

// Screen 1 of 2, at 1920 x 1080, ratio 1.5 and 96 DPI, gives "Screen 1: 1920 x 1080 (DPR 1.5 / DPI
// 96) Primary" when it is the primary one. A lone screen gives "Screen: 1920 x 1080 (DPR 1.5 / DPI
// 96)", because the number and the word Primary help only among several.
QString MFeedbackDlg::screenLine(
    int screenNumber, int screenCount, const QSize& size, double ratio, double dpi, bool primary)
{
    const bool several = screenCount >= 2;
    return QStringLiteral("Screen%1: %2 x %3 (DPR %4 / DPI %5)%6")
        .arg(several ? QStringLiteral(" %1").arg(screenNumber) : QString())
        .arg(size.width())
        .arg(size.height())
        .arg(decimalText(ratio), decimalText(dpi))
        .arg(several && primary ? QStringLiteral(" Primary") : QString());
}

QStringList MFeedbackDlg::fontInformation() const
{
    QStringList lines = displayProperties() + relevantFonts();
    // Qt reads a name in square brackets as the foundry, so the third entry asks for Symbol from
    // that foundry in particular.
    for (const char* family : { "Times New Roman", "Symbol", "Symbol [Monotype]", "Arial" })
        lines += fontReport(QLatin1String(family));
    return lines;
}

// Reports how this widget, a pixmap and a painter on it see resolution and scale, and then the
// measured size of a few math objects. Wrong sizes on a user's screen can thus be compared with
// the numbers they come from.
QStringList MFeedbackDlg::displayProperties() const
{
    const double ratio = devicePixelRatioF();
    // A static constant of Qt, the same for every paint device, so one text serves both the widget
    // and the pixmap.
    const QString scale = decimalText(QPaintDevice::devicePixelRatioFScale());
    // The context works on the pixmap, so the pixmap is declared first and destroyed last. The
    // same holds in fontReport.
    QPixmap pixmap(100, 100);
    MDrawContext context(&pixmap);
    QStringList lines;
    // The number of dashes is the length of the heading, 17 here; a changed heading needs a new
    // count. The other fixed headings follow the same rule.
    lines << QStringLiteral("Widget Properties") << QString(17, QLatin1Char('-'));
    lines << QStringLiteral("Device pixel ratio: %1 (%2)").arg(decimalText(ratio), decimalText(ratio));
    lines << QStringLiteral("Device pixel ratio scale: %1").arg(scale);
    lines << QStringLiteral(" ");
    lines << QStringLiteral("Device Properties (pixmap)") << QString(26, QLatin1Char('-'));
    lines << QStringLiteral("Logical DPI: %1 x %2").arg(pixmap.logicalDpiX()).arg(pixmap.logicalDpiY());
    lines << QStringLiteral("Physical DPI: %1 x %2").arg(pixmap.physicalDpiX()).arg(pixmap.physicalDpiY());
    lines << QStringLiteral("Color count: %1").arg(pixmap.colorCount());
    lines << QStringLiteral("Bit depth: %1").arg(pixmap.depth());
    lines << QStringLiteral("Device pixel ratio: %1 (%2)")
                 .arg(decimalText(pixmap.devicePixelRatioF()), decimalText(pixmap.devicePixelRatioF()));
    lines << QStringLiteral("Device pixel ratio scale: %1").arg(scale);
    lines << QStringLiteral("Size (pixels): %1 x %2").arg(pixmap.width()).arg(pixmap.height());
    lines << QStringLiteral("Size (mm): %1 x %2").arg(pixmap.widthMM()).arg(pixmap.heightMM());
    lines << QStringLiteral(" ");
    lines << QStringLiteral("Painter Properties") << QString(18, QLatin1Char('-'));
    lines << QStringLiteral("Window: %1").arg(rectDebugText(context.window()).ToQString());
    lines << QStringLiteral("Viewport: %1").arg(rectDebugText(context.viewport()).ToQString());
    lines << QStringLiteral(" ");
    // The window and viewport lines above show the context before this mapping, and the objects
    // below are measured under it, so the call has to stay between them.
    context.setTwipsMapping(0, ratio);
    lines << QStringLiteral("Standard Objects") << QString(16, QLatin1Char('-'));
    for (const char* text : { "x", "x+1", "x/2" }) {
        MExpression expression(text);
        lines << QStringLiteral("MExpression('%1'): %2").arg(QLatin1String(text), measured(expression, context));
    }
    MEquation equation("xx+2x+1 = 9");
    lines << QStringLiteral("MEquation('xx+2x+1 = 9'): %1").arg(measured(equation, context));
    lines << QStringLiteral(" ");
    return lines;
}

// Lists three of the system's standard fonts and then the installed families whose names matter
// for the layout, with what Qt knows about each.
QStringList MFeedbackDlg::relevantFonts() const
{
    QStringList lines;
    lines << QStringLiteral("Relevant Fonts") << QString(14, QLatin1Char('-'));
    lines << QStringLiteral("Smallest Readable Font: %1")
                 .arg(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).family());
    lines << QStringLiteral("Title Font: %1").arg(QFontDatabase::systemFont(QFontDatabase::TitleFont).family());
    lines << QStringLiteral("General Font: %1").arg(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    for (const QString& family : QFontDatabase::families()) {
        // A part of the name is enough and case does not count, so "Arial Black" and "Segoe UI
        // Symbol" are listed too.
        const bool relevant = family.contains(QLatin1String("Arial"), Qt::CaseInsensitive)
            || family.contains(QLatin1String("Times New Roman"), Qt::CaseInsensitive)
            || family.contains(QLatin1String("Symbol"), Qt::CaseInsensitive);
        if (!relevant)
            continue;
        QStringList attributes;
        // "private" appears only when it applies, whereas the four properties after it are written
        // either way, so a missing one cannot be mistaken for a "not".
        if (QFontDatabase::isPrivateFamily(family))
            attributes << QStringLiteral("private");
        attributes << (QFontDatabase::isBitmapScalable(family, QString()) ? QStringLiteral("bitmap scalable")
                                                                          : QStringLiteral("not bitmap scalable"));
        attributes << (QFontDatabase::isFixedPitch(family, QString()) ? QStringLiteral("fixed pitch")
                                                                      : QStringLiteral("not fixed pitch"));
        attributes << (QFontDatabase::isScalable(family, QString()) ? QStringLiteral("scalable")
                                                                    : QStringLiteral("not scalable"));
        attributes << (QFontDatabase::isSmoothlyScalable(family, QString()) ? QStringLiteral("smoothly scalable")
                                                                            : QStringLiteral("not smoothly scalable"));
        lines << QStringLiteral("%1 (%2)").arg(family, attributes.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral(" ");
    return lines;
}

// Shows which font the system really supplies for a family and how large some sample texts come
// out in it.
QStringList MFeedbackDlg::fontReport(const QString& family) const
{
    QPixmap pixmap(100, 100);
    MDrawContext context(&pixmap);
    // The same mapping as in displayProperties, so the sizes in both sections are in the same
    // units.
    context.setTwipsMapping(0, devicePixelRatioF());
    QFont font(family);
    // A pixel size is counted in the painter's logical units and so follows the mapping above; a
    // point size would also depend on the DPI of the device.
    font.setPixelSize(240);
    font.setStyleStrategy(QFont::PreferQuality);
    // QFontInfo describes the font in use, not the one asked for. When the family is not
    // installed, exactMatch is false and the family line names the substitute.
    const QFontInfo info(font);
    QStringList lines;
    // The family name varies in length, so this underline has a fixed 20 dashes.
    lines << QStringLiteral("Info For Font '%1'").arg(family) << QString(20, QLatin1Char('-'));
    lines << QStringLiteral("fontInfo.exactMatch: %1").arg(info.exactMatch() ? "true" : "false");
    lines << QStringLiteral("fontInfo.pointSize: %1 (%2)").arg(info.pointSize()).arg(decimalText(info.pointSizeF()));
    lines << QStringLiteral("fontInfo.pixelSize: %1").arg(info.pixelSize());
    lines << QStringLiteral("fontInfo.family: '%1'").arg(info.family());
    lines << QStringLiteral("fontInfo.styleName: '%1'").arg(info.styleName());
    lines << QStringLiteral("font.defaultFamily: '%1'").arg(font.defaultFamily());
    lines << QStringLiteral("font.key: '%1'").arg(font.key());
    lines << QStringLiteral(" ");
    for (const char* text : { " ", "x", "Quotient", "angle", "Angle" }) {
        // A new position for each text keeps its box independent of the text before it.
        MIntPoint position(0, 0);
        const MLayoutBox box = layoutText(context, font, QLatin1String(text), position, true);
        lines << QStringLiteral("Size of '%1': %2").arg(QLatin1String(text), box.toDebugString().ToQString());
    }
    lines << QStringLiteral(" ");
    return lines;
}

namespace {

// The main window (a lower layer) runs the dialog through its hook.
const bool feedbackHooked = [] {
    // The main window gets no result back: sending and reporting a failure both happen inside the
    // dialog.
    MainWindow::feedbackRunner() = [](QWidget* parent) {
        MFeedbackDlg dialog(parent);
        DialogSeams::exec(&dialog);
    };
    return true;
}();

} // namespace
