// The desktop's share sheet: a small dialog of the game's own, drawn with the rest of the
// UI model, with the subject, the store link and three choices: open the picture in the
// default viewer (xdg-open), copy its path to the clipboard, or cancel. The choice is the
// share result, with the app it went to ("xdg-open", "clipboard", or none); a picture the
// viewer did not open is not shared, with the app "xdg-open".
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/share/Share.h"

namespace platform {

class Engine;
class Object;

// Holds the open request and answers it from the dialog's buttons.
class ShareDialog : public Component {
  public:
    LOTTO_COMPONENT(ShareDialog)
    ShareRequest request;
    std::function<bool(const std::string& path, std::string& error)> openFile;
    std::function<bool(const std::string& text, std::string& error)> copyText;

    void OnClickOpen();
    void OnClickCopy();
    void OnClickCancel();
    void Reflect(Reflector& r) override;

  private:
    void Finish(ShareResult result, const std::string& app);
};

class DesktopShareSheet : public ShareSheet {
  public:
    explicit DesktopShareSheet(Engine& engine) : engine_(engine) {}
    void Open(ShareRequest request) override;
    // How the choices act (the tests replace them).
    std::function<bool(const std::string& path, std::string& error)> openFile;
    std::function<bool(const std::string& text, std::string& error)> copyText;

  private:
    Object* Build();
    Engine& engine_;
    Ref<Object> root_;
};

}  // namespace platform
