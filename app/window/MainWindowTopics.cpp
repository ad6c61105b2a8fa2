// The topic list of the main window and adding a question set from it.
#include "app/window/MainWindow.h"

#include "app/catalogue/TopicCatalogue.h"
#include "app/services/DialogSeams.h"
#include "app/window/MJustAHeadingDlg.h"
#include "app/window/MainWindowForm.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/MGlobalObject.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/MTopicIndex.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QCollator>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <algorithm>

namespace {

// Beside the class record (user role), an item keeps the class name its row gave: a topic
// whose class this build does not register is still a topic, not a heading.
constexpr int kTopicClassNameRole = Qt::UserRole + 1;

// The class record is stored as an integer, because a QVariant holds that without registering a
// type; zero or missing data reads back as null.
const CRuntimeClass* topicClassOf(const QListWidgetItem* item)
{
    return reinterpret_cast<const CRuntimeClass*>(item->data(Qt::UserRole).value<quintptr>());
}

bool namesTopic(const QListWidgetItem* item)
{
    return !item->data(kTopicClassNameRole).toString().isEmpty();
}

} // namespace

// Creates three kinds of line: a topic with its class record, a topic whose class name is not
// registered, and a heading with neither. The caller takes ownership of the item.
QListWidgetItem* MainWindow::makeTopicItem(const QString& text, const CString& className)
{
    auto* item = new QListWidgetItem(text);
    item->setToolTip(text.trimmed());
    const CRuntimeClass* topicClass = className.IsEmpty() ? nullptr : findRuntimeClass(className);
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(topicClass)));
    if (!className.IsEmpty())
        item->setData(kTopicClassNameRole, className.ToQString());
    // Blank spacer lines can be neither selected nor activated.
    if (text.isEmpty())
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    // Italics mark each line without a class record, so an unregistered topic looks like a heading
    // but still keeps its name role.
    if (!topicClass) {
        QFont font = item->font();
        font.setItalic(true);
        item->setFont(font);
    }
    return item;
}

// The indent is more than looks: updateTopicList recognises a topic under a heading by its leading
// space.
QListWidgetItem* MainWindow::makeIndentedTopicItem(const QString& text, const CString& className)
{
    return makeTopicItem(QStringLiteral("   ") + text, className);
}

// Creates all items once; updateTopicList later only picks from them. The calls append, so a
// second run would double every line.
void MainWindow::setupTopicList()
{
    buildIndexItems();
    buildTopicList();
    const CString custom("MCustomQuestionGenerator");
    m_noMatchItems.emplace_back(makeTopicItem(tr("No topics match your search terms"), CString()));
    // The pointer stays valid while the vector grows, since the vector moves the owning pointers
    // and not the item itself.
    m_pNoMatchItem = m_noMatchItems.back().get();
    m_pNoMatchItem->setForeground(QBrush(Qt::red));
    m_noMatchItems.emplace_back(makeTopicItem(tr("Enter your own question"), custom));
    m_tailItems.emplace_back(makeTopicItem(QString(), CString()));
    m_tailItems.emplace_back(makeTopicItem(QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - -"), CString()));
    m_tailItems.emplace_back(makeTopicItem(QString(), CString()));
    m_tailItems.emplace_back(makeTopicItem(tr("Enter your own question"), custom));
}

// Groups are sorted by title in locale order, with equal titles keeping their catalogue order.
// Each group becomes a heading followed by its indented, sorted entries, and is freed once its
// lines exist.
void MainWindow::buildIndexItems()
{
    std::vector<std::unique_ptr<MTopicGroup>> groups = TopicCatalogue::topicIndex();
    QCollator collator;
    std::stable_sort(groups.begin(), groups.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a->title, b->title) < 0; });
    for (auto& group : groups) {
        group->sortEntries();
        m_indexItems.emplace_back(makeTopicItem(group->title, group->className));
        for (const auto& entry : group->entries())
            m_indexItems.emplace_back(makeIndentedTopicItem(entry->title, entry->className));
        group.reset();
    }
}

void MainWindow::buildTopicList()
{
    for (const TopicCatalogue::Row& row : TopicCatalogue::suggestedOrder())
        m_suggestedItems.emplace_back(makeTopicItem(row.text, row.className));
}

// Refills the list from the prepared items according to the chosen order and the search words.
// Blank lines, indented lines and other lines (headings) are told apart by their text alone.
void MainWindow::updateTopicList()
{
    const int order = m_form->listOrder->currentIndex();
    MPreferences& prefs = theGlobalObject.preferences;
    const int sortBy = order == 1 ? 1 : 0;
    // Preferences are written only when the order really changed, not on each keystroke in the
    // search box.
    if (prefs.SortBy != sortBy) {
        prefs.SortBy = sortBy;
        prefs.save();
    }

    QListWidget* list = m_form->listWidget;
    // Items are taken out one by one because the member vectors own them; clear() would delete
    // them.
    while (list->count() > 0)
        list->takeItem(0);

    const QStringList words = m_form->searchFilter->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Each word is found in the topic's name or in its chapter's: "decimal multiplication"
    // finds Multiplication under Decimal arithmetic.
    auto matches = [&words](const QListWidgetItem* item, const QListWidgetItem* chapter = nullptr) {
        // With no search words all_of is true for every item, so an empty search shows the whole
        // list.
        return std::all_of(words.begin(), words.end(), [item, chapter](const QString& word) {
            return item->text().contains(word, Qt::CaseInsensitive)
                || (chapter && chapter->text().contains(word, Qt::CaseInsensitive));
        });
    };
    // Starting as true suppresses a blank line at the top; later it keeps filtered-out chapters
    // from leaving several blanks in a row.
    bool lastWasBlank = true;
    bool headingMatched = false;
    bool headingShown = false;
    QListWidgetItem* pendingHeading = nullptr;
    auto show = [&](QListWidgetItem* item, bool blank) {
        list->addItem(item);
        lastWasBlank = blank;
    };
    const auto& source = order == 1 ? m_suggestedItems : m_indexItems;
    for (const auto& owned : source) {
        QListWidgetItem* item = owned.get();
        const QString text = item->text();
        if (text.trimmed().isEmpty()) {
            headingMatched = false;
            if (!lastWasBlank)
                show(item, true);
        } else if (text.startsWith(QLatin1Char(' '))) {
            // A heading that matches by itself brings all its topics along, whatever their own
            // text.
            if (headingMatched) {
                show(item, false);
            } else if (matches(item, pendingHeading)) {
                // The heading did not match alone, so it was held back; the first matching topic
                // brings it in, and headingShown stops the next one from adding it again.
                if (pendingHeading && !headingShown) {
                    show(pendingHeading, false);
                    headingShown = true;
                }
                show(item, false);
            }
        } else {
            pendingHeading = item;
            headingMatched = headingShown = matches(item);
            if (headingMatched)
                show(item, false);
        }
    }
    // A trailing blank is removed because the tail starts with a blank line of its own.
    if (lastWasBlank && list->count() > 0)
        list->takeItem(list->count() - 1);
    const auto& tail = list->count() == 0 ? m_noMatchItems : m_tailItems;
    for (const auto& item : tail)
        list->addItem(item.get());
}

// Creates a generator for the activated topic and lets the user set its options, adding one set
// per accepted round.
void MainWindow::on_listWidget_itemActivated(QListWidgetItem* item)
{
    if (!item)
        return;
    const CRuntimeClass* topicClass = topicClassOf(item);
    if (!topicClass && !namesTopic(item)) {
        if (theGlobalObject.preferences.WarnOnHeadingClick) {
            MJustAHeadingDlg notice(this);
            DialogSeams::exec(&notice);
        }
        return;
    }
    // A topic this build does not offer is told as unavailable every time, like one whose
    // factory fails; the heading notice and its preference are not about topics.
    CObject* object = topicClass ? topicClass->CreateObject() : nullptr;
    auto* generator = dynamic_cast<MGenerator*>(object);
    // Covers an unregistered class, a failed creation and an object that is not a generator; only
    // in the last case is there something to delete.
    if (!generator) {
        delete object;
        DialogSeams::message(this, 2, theGlobalObject.productInfo.translatedFullName,
                             tr("Could not create question generator. The topic may be unavailable."));
        return;
    }
    if (dynamic_cast<MReadOnlyGenerator*>(generator)) {
        delete generator;
        return;
    }

    MDocument& doc = theGlobalObject.document();
    int quantity = 0;
    // Result 1 adds the set and ends, 909 adds it and goes on with a copy, and anything else
    // discards the current generator. Sets added in earlier rounds stay in the document.
    while (generator) {
        generator->setAnswersRevealed(doc.answersRevealed() ? 1 : 0);
        const int result = generator->editOptions(0, 1, quantity, CString("Add && Continue"));
        if (result != 1 && result != 909) {
            delete generator;
            break;
        }
        // From here the document's list holds the generator, so it must not be deleted here any
        // more.
        doc.questionSets.AddTail(generator);
        doc.renumber();
        doc.markChanged(true);
        if (result == 1)
            break;
        CObject* copied = cloneObject(generator);
        auto* copy = dynamic_cast<MGenerator*>(copied);
        if (!copy) {
            delete copied;
            break;
        }
        // The count is read before the questions are detached and becomes the quantity offered in
        // the next round. The copy thus keeps its options but starts without questions; the
        // detached ones belong to nobody else and are deleted here.
        quantity = copy->questionCount();
        CObList dropped;
        copy->detachQuestions(dropped);
        while (dropped.GetCount() > 0)
            delete dropped.RemoveHead();
        generator = copy;
    }
    QCoreApplication::processEvents();
}
