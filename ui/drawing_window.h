// "Чертёж": what our drawing companion holds, on the screen. The window paints its own copy of
// the drawing, taken by refresh() when no run is going, so it never reads the companion while a
// run draws into it; it exports that copy as SVG, DXF and PDF and leads from an object back to
// the statement that made it.
#pragma once

#include "drawing/drawing.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QAction;
class QCheckBox;
class QLabel;
class QToolBar;

namespace qm {

struct Session;
class DrawingView;

class DrawingWindow : public QWidget {
    Q_OBJECT

  public:
    explicit DrawingWindow(Session& session, QWidget* parent = nullptr);

    // Takes the companion's drawing anew (GUI thread, no run going); true when it changed since
    // the last refresh.
    bool refresh();
    // "Очищать перед запуском": each run starts a new drawing (on by default).
    bool clearBeforeRun() const;
    // Empties the companion's drawing and shows the empty sheet (before a run; "Новый чертёж").
    // GUI thread, no run going.
    void clearDrawing();
    // While a run goes on the drawing is the run's: "Новый чертёж" is disabled until its end.
    void setRunning(bool running);

    // The selected object's reference, 0 for none.
    int selectedRef() const { return selected_; }
    DrawingView* view() const { return view_; }

  signals:
    // A double click on an object: the statement that made it (section as the code names it).
    void objectActivated(QString section, int line);

  private:
    QAction* tool(const char* name, const QString& text, const QString& hint);
    void buildToolBar(QToolBar* bar);
    void select(int ref);
    void activate(int ref);
    void exportSvg();
    void exportDxf();
    void exportPdf();
    // Asks for a file name; empty when cancelled.
    QString askFile(const QString& caption, const QString& filter, const QString& suffix);
    // Writes the bytes, or says why it could not.
    void save(const QString& path, const std::string& bytes);
    void takeDrawing();
    void takeExportBase();

    Session& session_;
    drawing::Drawing drawing_; // the copy that is shown and exported
    std::uint64_t revision_ = 0;
    QString exportBase_; // folder and file name without extension for the export dialogs
    DrawingView* view_ = nullptr;
    QAction* newDrawing_ = nullptr;
    QCheckBox* clearBeforeRun_ = nullptr;
    QLabel* selection_ = nullptr;
    QLabel* pointer_ = nullptr;
    int selected_ = 0;
};

} // namespace qm
