#pragma once

#include <string>

namespace quorvane {

// How a message box looks and which answers it offers. The values are the
// classic message-box flags, so a style reads like the texts that describe it.
enum MessageStyle : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    // The second button (Cancel) is the default, which Enter presses.
    MB_DEFBUTTON2 = 0x100,
};

constexpr unsigned kMessageButtonsMask = 0x0F;
constexpr unsigned kMessageIconMask = 0xF0;

enum class MessageAnswer { Ok, Cancel };

// The program's one way to tell the user something and wait for an answer.
// The shipped program shows a modal box; tests install a recorder.
class MessageBox {
public:
    virtual ~MessageBox() = default;

    // Shows `text` with the buttons and icon of `style`. An empty `caption`
    // means the application's name. Closing the box answers Cancel when it
    // has a Cancel button, Ok otherwise.
    virtual MessageAnswer show(const std::string& text, unsigned style,
                               const std::string& caption = {}) = 0;

    // The same with a longer text the user may open from the box, such as
    // one line per failed name. A box that cannot fold text away shows the
    // details after `text`.
    virtual MessageAnswer showWithDetails(const std::string& text, const std::string& details,
                                          unsigned style) {
        return show(details.empty() ? text : text + "\n\n" + details, style);
    }

    // Offers one thing to do, `action` (the text of its button), beside
    // "Close", which is the default: Enter and Escape close the box. Ok
    // means the action was chosen. `icon` is one of the MB_ICON styles.
    virtual MessageAnswer offer(const std::string& text, const std::string& details,
                                const std::string& action, unsigned icon) {
        return showWithDetails(text + "\n\nOK: " + action + ".", details,
                               MB_OKCANCEL | MB_DEFBUTTON2 | icon);
    }
};

} // namespace quorvane
