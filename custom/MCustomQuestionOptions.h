#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/options/MQueryOptionsDialog.h"
#include "custom/MCustomQuestionEditorFields.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <array>
#include <functional>
#include <memory>

class MMathTextSyntaxHighlighter;
class MResizingPlainTextEdit;
class MSystemWatcher;
class MUserChoiceGraph;
class MUserQuestionGraph;
class QAction;
class QCloseEvent;
class QIcon;
class QKeyEvent;
class QMenu;
class QTimer;
class QToolButton;

// The editor of one question a teacher types: the question, its answer and up to four wrong
// choices in the math text language, the question type, the wrap, and a graph for the
// question, the answer and each choice, with one live sample. It is the options dialog of a
// custom question set, and, locked, the editor of one plain-text question of a topic.
//
// Typed text is untrusted: a text whose mathematics does not parse is marked where it fails,
// and it, like a text too long to lay out, keeps the editor from being accepted.
class MCustomQuestionOptions : public MQueryOptionsDialog, public ZvFormHost, public MCustomQuestionEditorFields
{
    Q_OBJECT
public:
    static constexpr int kTextEdits = 6;

    explicit MCustomQuestionOptions(QWidget* parent = nullptr);
    ~MCustomQuestionOptions() override;

    bool isEditorShown() const override { return isVisible(); }
    void doDataExchange(ZvDataExchange* dx) override;
    void updateControls() override;
    void formWidgetChanged(ZvWidget* node, int value) override;
    // An accepting close is refused while a text can not be read or the question is empty,
    // and asks before an empty answer is kept.
    void done(int result) override;

    // The six text edits: the question, the answer, then wrong choices 1 to 4.
    MResizingPlainTextEdit* textEdit(int i) const { return m_edits[size_t(i)]; }
    // The text edit that last lost the keyboard focus (or directions), where the palette
    // inserts; null before any did.
    QWidget* lastTextControl() const { return m_lastTextControl; }
    // Marks where each text fails to parse; true when all parse.
    bool markUnreadTexts();

    // The graph dialogs: run over the graph, they replace it and answer true when accepted,
    // and leave it as it was otherwise. Tests may put their own in; unset, the configure
    // buttons do nothing.
    static std::function<bool(QWidget* parent, MUserQuestionGraph& graph)> editQuestionGraph;
    static std::function<bool(QWidget* parent, MUserChoiceGraph& graph)> editChoiceGraph;

    // The example last drawn and the one before it, for every editor of the process.
    static int lastExample;
    static int previousExample;

    // The palette's drop-down menus of the Symbol and Math buttons, built at the first show;
    // null before.
    QMenu* symbolMenu() const { return m_symbolMenu.get(); }
    QMenu* mathMenu() const { return m_mathMenu.get(); }
    // The picture of a palette entry's text in the scheme the editor shows.
    QIcon paletteIcon(const QString& text) const;

public slots:
    // Inserts the chosen palette entry's text at the cursor of the last text control.
    void insertMathAction(QAction* action);
    void on_configGraph_clicked();
    void on_answerConfigGraph_clicked();
    void on_choiceAConfigGraph_clicked();
    void on_choiceBConfigGraph_clicked();
    void on_choiceCConfigGraph_clicked();
    void on_choiceDConfigGraph_clicked();
    void on_example_clicked();
    void on_help_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape and the window's close button ask before they throw away what was typed; Cancel
    // is the teacher's own choice to do so.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildEditorForm();
    void useResizingEdits();
    void setGraphIcons();
    void buildPaletteMenus();
    void addMenuEntry(QMenu* menu, int id);
    void addMathSubmenu(const QString& title, const QList<int>& ids);
    void refreshPaletteIcons();
    void applyPaletteIcons(QMenu* menu);
    void configureChoiceGraph(int place);
    // Marks the unread part of one edit; true when its text parses.
    bool markUnread(MResizingPlainTextEdit* edit);
    // False, with the teacher told, while the question is empty, or when the teacher keeps
    // editing an empty answer.
    bool acceptsWhatIsMissing();
    // False, with the teacher told, while the question as the set makes it is taller than the
    // room between the margins of the assignment's page, on the sheet or in the key.
    bool fitsOnAPage();
    void showLockedMode();
    // Says under the choices which typed wrong choices no question shows, with the number
    // of choices the preferences give; hidden while none is left out.
    void showChoicesLeftOut();
    // What the teacher can lose: the texts and directions as the controls show them, the
    // graph switches and the graphs, as bytes to compare.
    QByteArray typedContent() const;
    // Whether anything in the controls is blank or as the editor last put it itself.
    bool holdsOnlyWhatItPut() const;
    // True when nothing typed since the editor opened would be lost, or the teacher says to
    // throw it away.
    bool mayDiscardTyping();

    std::array<MResizingPlainTextEdit*, kTextEdits> m_edits {}; // children of the editor
    std::array<MMathTextSyntaxHighlighter*, kTextEdits> m_highlighters {}; // children of the documents
    std::array<QToolButton*, 6> m_hasGraphButtons {};          // question, answer, choices 1 to 4
    std::array<QToolButton*, 6> m_configButtons {};
    MSystemWatcher* m_paletteWatcher = nullptr; // child of the editor
    // Made without a parent and owned here; their submenus are children of the editor.
    std::unique_ptr<QMenu> m_symbolMenu;
    std::unique_ptr<QMenu> m_mathMenu;
    QTimer* m_markTimer = nullptr;              // child of the editor
    QPointer<QWidget> m_lastTextControl;
    bool m_darkIcons = false;
    bool m_shownOnce = false;
    // The content as the editor opened on it, and as the last example left it.
    QByteArray m_opened;
    QByteArray m_examplePut;
};
