// The main window's tool bar and main menu: every command with its hint, in the order the
// users know.
#pragma once

class QAction;
class QMainWindow;
class QMenu;

namespace qm {

struct MainActions {
    // Tool bar, left to right.
    QAction* newProject = nullptr;  // "Новый"
    QAction* open = nullptr;        // "Открыть файл проекта"
    QAction* save = nullptr;        // "Записать проект"
    QAction* run = nullptr;         // "Запуск проекта на выполнение"
    QAction* codeEditor = nullptr;  // "Редактор кода" (its window comes later)
    QAction* constructor = nullptr; // "Режим конструктора", a toggle
    QAction* showResult = nullptr; // "Показывать результат в окне", a toggle
    QAction* dopuski = nullptr;    // the tool windows come later
    QAction* calculator = nullptr;
    QAction* allowance = nullptr;
    QAction* shafts = nullptr;
    QAction* sqlForm = nullptr;
    QAction* drawing = nullptr; // "Чертёж"
    QAction* stop = nullptr;    // "Стоп", also Esc; enabled while a run goes on
    // Main menu.
    QMenu* viewMenu = nullptr;
    QAction* menuOpen = nullptr;
    QAction* menuSave = nullptr;
    QAction* menuSaveAs = nullptr;
    QAction* helpQuillmark = nullptr;
    QAction* helpLanguage = nullptr;
    QAction* about = nullptr;
};

// Builds the tool bar and the menu of `window`. Each tool button's hint is its tool tip, its
// status-bar text and its accessible name; its objectName is the command's control name.
MainActions buildMainActions(QMainWindow* window);

} // namespace qm
