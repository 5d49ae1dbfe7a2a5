/*
 * Builds the share sheet as ordinary UI objects and turns the button pressed into one answer for
 * the request. Open cancels a sheet still up, has Build make the objects, moves the request into
 * the ShareDialog on the root and then fills the subject, file and link labels from it. The three
 * choices call that component's handlers, which end in Finish; it takes the sheet down and calls
 * the request's callback. Layout, captions and some colours come from ui/share.cfg, with defaults
 * written here.
 */
#include "platform/desktop/ShareDialog.h"

#include <SDL.h>

#include "platform/core/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/share/Launch.h"
#include "platform/ui/Widgets.h"

namespace platform {

namespace {

bool OpenWithViewer(const std::string& path, std::string& error) {
    return RunOpener({"xdg-open", path}, kOpenerPatienceSeconds, error);
}

bool CopyToClipboard(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = std::string("cannot copy to the clipboard: ") + SDL_GetError();
        return false;
    }
    return true;
}

struct DialogLook {
    Config c = Config::Load("ui/share.cfg");
    bool korean;
    // The language picks the key's ending as well as the fallback: "title" is looked up as
    // Dialog.titleKor or Dialog.titleEng.
    std::string Caption(const std::string& key, const std::string& english,
                        const std::string& korean_) const {
        return c.Text("Dialog." + key + (korean ? "Kor" : "Eng"), korean ? korean_ : english);
    }
};

Object* Widget(Engine& e, const std::string& name, Object* parent, const Config& c,
               std::vector<float> fallback) {
    Object* o = e.CreateObject(name, parent);
    auto* rect = o->AddComponent<UiRect>();
    // A layout entry counts only with exactly four numbers, x, y, width and height; with three or
    // five the fallback is used whole, not mixed with the entry.
    auto r = c.Floats("Dialog." + name);
    if (r.size() != 4) r = fallback;
    rect->x = r[0], rect->y = r[1], rect->width = r[2], rect->height = r[3];
    return o;
}

Object* Label(Engine& e, const std::string& name, Object* parent, const Config& c,
              std::vector<float> rect, const std::string& text, float size, Color color) {
    Object* o = Widget(e, name, parent, c, std::move(rect));
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return o;
}

Object* Choice(Engine& e, const std::string& name, Object* parent, const Config& c,
               std::vector<float> rect, const std::string& caption, Color color,
               ShareDialog* dialog, const std::string& handler) {
    Object* o = Widget(e, name, parent, c, rect);
    o->AddComponent<Image>()->color = color;
    o->AddComponent<Button>()->Wire(dialog, handler);
    // The caption reads a layout entry of its own, Dialog.ShareSheetOpenLabel for the button
    // ShareSheetOpen, so changing the button's entry does not change the caption's numbers.
    Label(e, name + "Label", o, c, rect, caption, 34, {1, 1, 1, 1});
    return o;
}

}  // namespace

void ShareDialog::Finish(ShareResult result, const std::string& app) {
    // The callback is taken out first because the request is cleared and this component's object
    // destroyed before it runs. Clearing the request leaves nothing to call, so a second Finish
    // answers no one and a request is answered at most once.
    auto callback = std::move(request.callback);
    request = {};
    engine().Destroy(&gameObject());
    if (callback) callback(result, app);
}

void ShareDialog::OnClickOpen() {
    std::string error;
    const std::string path = request.files.empty() ? "" : request.files.front();
    if (!openFile || !openFile(path, error)) {
        Log::Error("share: " + error);
        // The app the player chose, which could not take the picture.
        return Finish(ShareResult::NotShared, "xdg-open");
    }
    Finish(ShareResult::Shared, "xdg-open");
}

void ShareDialog::OnClickCopy() {
    std::string error;
    const std::string path = request.files.empty() ? "" : request.files.front();
    if (!copyText || !copyText(path, error)) {
        Log::Error("share: " + error);
        return Finish(ShareResult::NotShared, "");
    }
    Finish(ShareResult::Shared, "clipboard");
}

void ShareDialog::OnClickCancel() {
    Finish(ShareResult::NotShared, "");
}

void ShareDialog::Reflect(Reflector& r) {
    // Build wires the buttons to these handlers by name, so a renamed method needs its string
    // there changed as well.
    LOTTO_HANDLER(r, OnClickOpen);
    LOTTO_HANDLER(r, OnClickCopy);
    LOTTO_HANDLER(r, OnClickCancel);
}

void DesktopShareSheet::Open(ShareRequest request) {
    // One sheet at a time: a new share answers the old one as not shared.
    if (root_)
        if (auto* old = root_->GetComponent<ShareDialog>()) old->OnClickCancel();
    root_ = Build();
    auto* dialog = root_->GetComponent<ShareDialog>();
    dialog->request = std::move(request);
    // Copied when the sheet opens, so a replacement set on DesktopShareSheet later reaches only
    // the next share.
    dialog->openFile = openFile ? openFile : OpenWithViewer;
    dialog->copyText = copyText ? copyText : CopyToClipboard;
    auto& files = dialog->request.files;
    std::string file = files.empty() ? "" : files.front();
    if (auto* label = engine_.FindAny("ShareSheetFile")) {
        // Only the file name is shown: /tmp/win.png gives win.png. With no slash find_last_of
        // returns npos, which plus one wraps to 0 and keeps the whole text.
        label->GetComponent<Text>()->text = file.substr(file.find_last_of('/') + 1);
    }
    engine_.FindAny("ShareSheetSubject")->GetComponent<Text>()->text = dialog->request.subject;
    engine_.FindAny("ShareSheetLink")->GetComponent<Text>()->text = dialog->request.text;
}

Object* DesktopShareSheet::Build() {
    DialogLook look{Config::Load("ui/share.cfg"), engine_.systemLanguage() == "Korean"};
    const Config& c = look.c;
    // The backdrop is a button without handlers: it takes the clicks meant for the screen below.
    Object* root = Widget(engine_, "ShareSheet", nullptr, c, {0, 0, 720, 1280});
    root->GetComponent<UiRect>()->background = c.Colour("Dialog.backdrop", {0, 0, 0, 0.55f});
    root->GetComponent<UiRect>()->anchor =
        UiAnchor::Fill;  // over the whole screen; the panel centred
    root->AddComponent<Button>();
    // It sits on the root because Finish destroys the object holding the dialog, which has to be
    // the whole sheet and not one button.
    auto* dialog = root->AddComponent<ShareDialog>();
    Object* panel = Widget(engine_, "ShareSheetPanel", root, c, {60, 380, 600, 520});
    panel->GetComponent<UiRect>()->background =
        c.Colour("Dialog.panel", {0.13f, 0.12f, 0.22f, 0.97f});
    Color text = c.Colour("Dialog.text", {1, 1, 1, 1});
    // The rectangles below use the same layout coordinates as the panel, not offsets from its
    // corner: the title at 80, 400 lies 20 inside a panel at 60, 380.
    Label(engine_, "ShareSheetTitle", panel, c, {80, 400, 560, 60},
          look.Caption("title", "Share", "공유하기"), 40,
          c.Colour("Dialog.title", {1, 0.85f, 0.3f, 1}));
    Label(engine_, "ShareSheetSubject", panel, c, {80, 470, 560, 50}, "", 32, text);
    Label(engine_, "ShareSheetFile", panel, c, {80, 520, 560, 40}, "", 24, {0.8f, 0.8f, 0.9f, 1});
    Label(engine_, "ShareSheetLink", panel, c, {80, 560, 560, 40}, "", 20, {0.6f, 0.8f, 1, 1});
    Choice(engine_, "ShareSheetOpen", panel, c, {100, 620, 520, 76},
           look.Caption("open", "Open picture", "사진 열기"), {0.25f, 0.6f, 0.95f, 1}, dialog,
           "OnClickOpen");
    Choice(engine_, "ShareSheetCopy", panel, c, {100, 710, 520, 76},
           look.Caption("copy", "Copy file path", "파일 경로 복사"), {0.3f, 0.75f, 0.45f, 1},
           dialog, "OnClickCopy");
    Choice(engine_, "ShareSheetCancel", panel, c, {100, 800, 520, 76},
           look.Caption("cancel", "Cancel", "취소"), {0.55f, 0.55f, 0.6f, 1}, dialog,
           "OnClickCancel");
    return root;
}

}  // namespace platform
