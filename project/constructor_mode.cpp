/*
 * Flips the constructor toggle on each press. While locked, a wrong or missing code flips it
 * straight back; the first correct code unlocks it for good.
 */
#include "project/constructor_mode.h"

namespace qm {

void ConstructorMode::press(const std::function<std::string()>& askCode,
                            const std::string& accessCode) {
    down_ = !down_;
    if (!unlocked_) {
        if (!askCode || askCode() != accessCode) {
            down_ = !down_;
            return;
        }
        unlocked_ = true;
    }
    editorsVisible_ = !editorsVisible_;
}

} // namespace qm
