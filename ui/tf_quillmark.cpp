/*
 * Builds the main window: a top splitter with the slides view and the input table, over a row with
 * the "Текст" and "Техническая информация" output panels, and routes the tool-bar and menu actions
 * to their handlers. The constructor hands both panels to the run controller and subscribes to its
 * running and finished signals. Signals from the add-slide and additional-text windows are
 * connected later by wireWindows, once those windows exist. The command-line argument is kept
 * until the window first becomes active, then opened on a queued call. Closing is refused while a
 * run is going, and asks about unsaved changes when it would end the program.
 */
#include "ui/tf_quillmark.h"

#include "project/main_texts.h"
#include "text/cp1251.h"
#include "ui/dialogs.h"
#include "ui/drawing_window.h"
#include "ui/language_reference.h"
#include "ui/main_slides.h"
#include "ui/main_table.h"
#include "ui/password_dlg.h"
#include "ui/qtext.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_add_slide.h"
#include "ui/tf_dop_text.h"
#include "ui/tf_rezult_window.h"
#include "ui/tf_var_edit.h"
#include "ui/windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace qm {

namespace {

// "Courier New" where it is installed, else its metric twin.
QFont panelFont() {
    const QString family = QFontDatabase::families().contains(QStringLiteral("Courier New"))
                               ? QStringLiteral("Courier New")
                               : QStringLiteral("Liberation Mono");
    QFont f(family, 10);
    // The typewriter hint lets Qt fall back to some monospace face if neither family is installed.
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

// Unwrapped, so long output lines scroll sideways instead of breaking; the accessible name repeats
// the group's title.
QPlainTextEdit* outputPanel(const char* name, const QString& title, QWidget* parent) {
    auto* panel = new QPlainTextEdit(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAccessibleName(title);
    panel->setLineWrapMode(QPlainTextEdit::NoWrap);
    panel->setTabChangesFocus(false); // tab characters are typed into the panel
    return panel;
}

} // namespace

// The dialog folder starts at the program's own folder.
TFQuillmark::TFQuillmark(Windows& windows)
    : windows_(windows), session_(windows.session), dialogFolder_(pathToQ(programFolder())) {
    setObjectName(QStringLiteral("FQuillmark"));
    // The actions must exist before connectCommands runs below.
    actions_ = buildMainActions(this);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // The slides view and the table edit the session's document in place, so its vizor and table
    // are shared with the rest of the program.
    slides_ = new MainSlides(session_.doc.vizor, this);
    table_ = new MainTable(session_.doc.table, this);
    auto* top = new QSplitter(Qt::Horizontal, this);
    top->setObjectName(QStringLiteral("SplitterTop"));
    top->addWidget(slides_);
    top->addWidget(table_);
    // Extra width goes to the table; the slides view keeps its preferred width.
    top->setStretchFactor(1, 1);
    auto* main = new QSplitter(Qt::Vertical, this);
    main->setObjectName(QStringLiteral("SplitterMain"));
    main->addWidget(top);
    main->addWidget(buildPanels());
    setCentralWidget(main);
    resize(1180, 900);
    // Splitter sizes act as proportions: with the 900-pixel window, the slides and table get about
    // 600 parts to the panels' 260.
    main->setSizes({600, 260});

    // Runs only after buildPanels and the creation of table_ and slides_, because it connects to
    // all of them.
    connectCommands();
    // Without a run controller, none of the run wiring below is made.
    if (windows_.run) {
        windows_.run->setPanels(text_, tech_);
        // The drawing is cleared before a run only when that window exists and its
        // clear-before-run option is set.
        windows_.run->beforeRun = [this] {
            if (windows_.drawing && windows_.drawing->clearBeforeRun())
                windows_.drawing->clearDrawing();
        };
        connect(windows_.run, &RunController::runningChanged, this, &TFQuillmark::runningChanged);
        connect(windows_.run, &RunController::finished, this, &TFQuillmark::runFinished);
    }
    // Each new window starts on the unnamed project, and the caption shows it.
    qm::setProjectFileName(session_.doc, unnamedProject());
    updateCaption();
}

TFQuillmark::~TFQuillmark() {
    // The beforeRun lambda captures this window, so it is cleared here; the controller then cannot
    // call into a destroyed window.
    if (windows_.run) windows_.run->beforeRun = nullptr;
}

QWidget* TFQuillmark::buildPanels() {
    auto* row = new QSplitter(Qt::Horizontal, this);
    row->setObjectName(QStringLiteral("SplitterPanels"));
    auto* textGroup = new QGroupBox(QStringLiteral("Текст"), row);
    textGroup->setObjectName(QStringLiteral("GroupText"));
    auto* textLayout = new QVBoxLayout(textGroup);
    // Only the text panel gets the typewriter font and a copy button; the technical panel keeps
    // the default font.
    text_ = outputPanel("RichEdit1", textGroup->title(), textGroup);
    text_->setFont(panelFont());
    auto* copy = new QPushButton(QStringLiteral("Копировать текст"), textGroup);
    copy->setObjectName(QStringLiteral("BtnCopyText"));
    copy->setAccessibleName(copy->text());
    connect(copy, &QPushButton::clicked, this, &TFQuillmark::copyTextClick);
    textLayout->addWidget(text_);
    textLayout->addWidget(copy, 0, Qt::AlignLeft);

    auto* techGroup = new QGroupBox(QStringLiteral("Техническая информация"), row);
    techGroup->setObjectName(QStringLiteral("GroupTechnical"));
    auto* techLayout = new QVBoxLayout(techGroup);
    tech_ = outputPanel("RichEdit3", techGroup->title(), techGroup);
    techLayout->addWidget(tech_);
    row->addWidget(textGroup);
    row->addWidget(techGroup);
    // Extra width is shared 3:2 between the text and technical panels.
    row->setStretchFactor(0, 3);
    row->setStretchFactor(1, 2);
    return row;
}

void TFQuillmark::connectCommands() {
    const MainActions& a = actions_;
    connect(a.newProject, &QAction::triggered, this, &TFQuillmark::newProjectClick);
    connect(a.open, &QAction::triggered, this, &TFQuillmark::openClick);
    // The tool-bar and menu forms of Open and Save lead to the same handlers.
    connect(a.menuOpen, &QAction::triggered, this, &TFQuillmark::openClick);
    connect(a.save, &QAction::triggered, this, &TFQuillmark::saveClick);
    connect(a.menuSave, &QAction::triggered, this, &TFQuillmark::saveClick);
    connect(a.menuSaveAs, &QAction::triggered, this, &TFQuillmark::saveAsClick);
    connect(a.run, &QAction::triggered, this, &TFQuillmark::runClick);
    connect(a.stop, &QAction::triggered, this, [this] {
        // Only asks for a stop: the run ends later and reports through runningChanged and
        // finished.
        if (windows_.run) windows_.run->requestStop();
    });
    connect(a.constructor, &QAction::triggered, this, &TFQuillmark::constructorClick);
    connect(a.showResult, &QAction::triggered, this, &TFQuillmark::showResultClick);
    connect(a.drawing, &QAction::triggered, this, [this] {
        if (!windows_.drawing) return;
        windows_.drawing->show();
        windows_.drawing->raise();
    });
    connect(a.helpQuillmark, &QAction::triggered, this,
            [this] { dialogs().message(this, toQ(helpText()).join(QLatin1Char('\n'))); });
    connect(a.helpLanguage, &QAction::triggered, this, [this] {
        // Returns when the reference could be opened; otherwise a message is shown instead.
        if (openLanguageReference(this)) return;
        dialogs().message(this,
                          QStringLiteral("Пока этой справки нет, можно посмотреть файлы проектов"));
    });
    connect(a.about, &QAction::triggered, this, [this] {
        const StringList lines = aboutText("Quillmark " QM_VERSION);
        dialogs().message(this, toQ(lines).join(QLatin1Char('\n')));
    });
    connect(table_, &MainTable::modified, this, &TFQuillmark::markModified);
    connect(table_, &MainTable::additionalInfoRequested, this, &TFQuillmark::additionalInfoClick);
    connect(slides_, &MainSlides::modified, this, &TFQuillmark::markModified);
    connect(slides_, &MainSlides::addRequested, this, [this] {
        // Wired first, so slideAdded is already connected by the time the add-slide window can
        // send it.
        wireWindows();
        if (!windows_.addSlide) return;
        windows_.addSlide->show();
        windows_.addSlide->raise();
    });
    // A double click in constructor mode edits the row in the parameter editor.
    table_->onParameterEditor = [this](int row) {
        auto& rows = session_.doc.table.rows;
        // Does nothing without a parameter editor, or when the row index falls outside the table.
        if (!windows_.varEdit || row < 0 || row >= int(rows.size())) return;
        // editRow returns false on Cancel or when nothing changed; then the table is not reloaded
        // and the project is not marked changed.
        if (!windows_.varEdit->editRow(rows[size_t(row)])) return;
        table_->reload();
        markModified();
    };
}

// The other windows are created after this one: their signals are connected once they exist.
void TFQuillmark::wireWindows() {
    // wired_ stops duplicate connections, since this runs on every show and every add-slide
    // request; until both windows exist it does nothing and is retried.
    if (wired_ || !windows_.addSlide || !windows_.dopText) return;
    wired_ = true;
    connect(windows_.addSlide, &TFAddSlide::slideAdded, slides_, &MainSlides::slideAdded);
    connect(windows_.dopText, &TFDopText::edited, this, &TFQuillmark::takeAdditionalInfo);
}

void TFQuillmark::showEvent(QShowEvent* event) {
    wireWindows();
    QMainWindow::showEvent(event);
    // Asks for the focus: without a window manager nothing else would make the window active,
    // and the start-up argument waits for that.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(
            this, [this] { activateWindow(); }, Qt::QueuedConnection);
}

void TFQuillmark::setProjectFileName(const QString& path) {
    // The unnamed project keeps its stored name unchanged; any other path is converted as a
    // file-system name.
    const bool unnamed = path == toQ(unnamedProject());
    qm::setProjectFileName(session_.doc, unnamed ? unnamedProject() : pathFromQ(path));
    updateCaption();
}

void TFQuillmark::updateCaption() {
    const std::string& title = session_.doc.projectTitle;
    // The title is a file-system name, or the Windows-1251 "Безымянный" of a project never saved.
    const QString shown = title == unnamedProject() ? toQ(title) : pathToQ(title);
    // The caption is the version text from mainCaption, given an empty second part, followed by
    // the project's name.
    setWindowTitle(toQ(mainCaption(QM_VERSION, "")) + shown);
}

void TFQuillmark::markModified() {
    // Only sets the session flag; the caption is not updated here.
    session_.modified = true;
}

void TFQuillmark::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Acts only when the window has just become active, not when it loses activation.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (startupArgument_.isEmpty()) return;
    QString path = startupArgument_;
    startupArgument_.clear(); // used once, whether or not the open succeeds
    // Each surrounding quote is dropped on its own: "C:\a b.qm" becomes C:\a b.qm, and a lone
    // leading quote is dropped too.
    if (path.startsWith(QLatin1Char('"'))) path.remove(0, 1);
    if (path.endsWith(QLatin1Char('"'))) path.chop(1);
    // Opened after the activation has been handled: the open may show boxes of its own.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            // a code module opened as a project would become an empty one, and saving it
            // would write a project over the module
            if (openModule && path.endsWith(QLatin1String(".qmu"), Qt::CaseInsensitive))
                openModule(path);
            else
                openProject(path);
        },
        Qt::QueuedConnection);
}

void TFQuillmark::closeEvent(QCloseEvent* event) {
    // During a run the close is always refused; on Yes, a stop is requested and closeAfterRun_ is
    // set for the end of the run.
    if (windows_.run && windows_.run->running()) {
        event->ignore();
        const auto answer = dialogs().question(
            this, QStringLiteral("Выполнение проекта не закончено. Остановить его?"), false);
        if (answer == Dialogs::Answer::Yes) {
            closeAfterRun_ = true;
            windows_.run->requestStop();
        }
        return;
    }
    // Asking about unsaved changes happens only when the window set reports that this close ends
    // the program.
    const bool endsProgram = windows_.closingEndsProgram(this);
    if (endsProgram && !askToSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    // Quitting is queued so that this close event finishes first.
    if (endsProgram) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFQuillmark::constructorClick() {
    // Passed to mode_.press as a function, so the password box appears only if press calls it;
    // with no password dialog the code is empty.
    auto askCode = [this]() -> std::string {
        if (!windows_.password) return {};
        windows_.password->clearText();
        dialogs().exec(windows_.password);
        try {
            return fromQ(windows_.password->typedText());
        } catch (const EncodingError&) {
            return {}; // no code has such a character
        }
    };
    mode_.press(askCode, fromQ(TPasswordDlg::accessCode()));
    // The action toggles its own check on a click, so it is set again from mode_ to stay in step
    // when press leaves the mode unchanged.
    actions_.constructor->setChecked(mode_.on());
    table_->setConstructorMode(mode_.on());
    table_->setEditorVisible(mode_.editorsVisible());
    slides_->setEditorVisible(mode_.editorsVisible());
}

QStringList TFQuillmark::textPanelLines() const {
    const QString text = text_->toPlainText();
    // Empty text gives no lines rather than one empty line, which splitting "" would give.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// down is the action's checked state: unchecking hides the result window.
void TFQuillmark::showResultClick(bool down) {
    if (!windows_.result) return;
    if (!down) {
        windows_.result->hide();
        return;
    }
    // The result window gets a copy of the panel's lines as they are now; later output does not
    // reach it until it is shown again.
    windows_.result->setLines(textPanelLines());
    windows_.result->show();
    windows_.result->raise();
}

void TFQuillmark::copyTextClick() {
    // Selects the whole panel so copy() puts all of its text on the clipboard; the selection stays
    // afterwards.
    text_->selectAll();
    text_->copy();
}

} // namespace qm
