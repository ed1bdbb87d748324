// Constructor mode of the main window: the toggle, the lock that the access code opens once for
// the whole session, and the editor groups that follow the toggle.
#pragma once

#include <functional>
#include <string>

namespace qm {

class ConstructorMode {
  public:
    // The toggle is down: every table column takes typing and a double click edits the row.
    bool on() const { return down_; }
    // The groups "Редактор таблицы" and "Редактор слайдов" are shown.
    bool editorsVisible() const { return editorsVisible_; }
    // The access code was entered correctly once; it is not asked again.
    bool unlocked() const { return unlocked_; }

    // A press of the toggle. The toggle changes first; while the lock is closed `askCode` shows
    // the password dialog and gives back what was typed, whichever button closed it. A text
    // other than `accessCode` puts the toggle back and changes nothing else.
    void press(const std::function<std::string()>& askCode, const std::string& accessCode);

  private:
    bool down_ = false;
    bool editorsVisible_ = false;
    bool unlocked_ = false;
};

} // namespace qm
