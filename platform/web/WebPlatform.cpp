/*
 * Brings the game up in a browser: a WebGL2 context, the renderer, input, sound and the page
 * services the engine calls. Create gathers these in one State, hooks drawing into the engine's
 * render stage and polls once to learn the canvas size. PollEvents keeps that size in State, where
 * drawing and pixel reads take it from, and passes it on to the input and the engine's screen. The
 * destructor first cuts the engine's and browser's ties to State, then takes its parts down.
 */
#include "platform/web/WebPlatform.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/kits/Haptics.h"
#include "platform/GLRenderer.h"
#include "platform/LocaleLanguage.h"
#include "platform/PngWriter.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// The browser's preferred language as "language-COUNTRY" (malloc'd; the caller frees it).
EM_JS(char*, salon_browser_locale, (), {
    var locale = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    var size = lengthBytesUTF8(locale) + 1;
    var text = _malloc(size);
    stringToUTF8(locale, text, size);
    return text;
});
// noopener keeps the opened page from reaching this one through window.opener.
EM_JS(void, salon_open_url, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// Browsers without the vibration API skip the call.
EM_JS(void, salon_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

namespace platform
{

namespace
{

void InstallServices()
{
    engine::Application::SetOpenURLHandler(
        [](const std::string& url)
        {
            salon_open_url(url.c_str());
            engine::Log::Info("app", "opened {}", url);
        });
    // The web's vibration has a length but no strength, so intensity only chooses between on and
    // off: 0.3 for 40 ms vibrates for 40 ms, while 0 for 40 ms passes 0, which stops a running
    // vibration.
    engine::kits::Haptics::SetRumbleHandler([](float intensity, int milliseconds)
                                            { salon_vibrate(intensity > 0 ? std::max(0, milliseconds) : 0); });
    char* locale = salon_browser_locale();
    const std::string tag = locale ? locale : "en";
    std::free(locale);
    // "pt-BR" splits into "pt" and "BR". In "en" nothing is found, so substr takes the whole tag
    // and the country stays empty. Only the first separator counts: "zh-Hant-TW" gives "zh" and
    // "Hant-TW".
    const size_t dash = tag.find_first_of("-_");
    std::string language =
        LanguageForLocale(tag.substr(0, dash), dash == std::string::npos ? "" : tag.substr(dash + 1));
    engine::Application::SetSystemLanguage(language);
    engine::Log::Info("app", "system language {} (the browser says {})", language, tag);
}

// Without the focus the page may not hear of releases, so whatever is held is let go now. `self`
// is the WebInput registered in Create.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self)
{
    static_cast<WebInput*>(self)->CancelAll();
    return EM_FALSE;
}

} // namespace

// Members in the order they come up; they go down in reverse (the renderer before the context).
struct WebPlatform::State
{
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<GLRenderer> renderer;
    std::unique_ptr<WebInput> input;
    std::unique_ptr<engine::AudioDevice> audio;
    engine::Engine::HookId renderHook = 0;
    // Zero until the first PollEvents, so a canvas with a real size counts as changed even if it
    // comes to 1x1 drawable pixels.
    double cssW = 0, cssH = 0;
    int drawableW = 1, drawableH = 1;
    bool drawing = true;
};

// Only a missing WebGL2 context makes this fail; without sound the platform still comes up.
std::unique_ptr<WebPlatform> WebPlatform::Create(bool sound)
{
    auto state = std::make_unique<State>();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE; // smooth silhouettes, as the desktop's multisampling
    attributes.premultipliedAlpha = EM_FALSE;
    // The browser may discard the picture once it has shown it, so pixels have to be read in the
    // turn that drew them.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    state->context = emscripten_webgl_create_context(CANVAS, &attributes);
    // Failures come back as zero or negative result codes, hence the number in the log line.
    if (state->context <= 0)
    {
        engine::Log::Error("window", "no WebGL2 context on the page's canvas ({})", static_cast<int>(state->context));
        return nullptr;
    }
    // GL calls act on the current context, so this precedes the renderer.
    emscripten_webgl_make_context_current(state->context);
    state->renderer = std::make_unique<GLRenderer>();
    state->input = std::make_unique<WebInput>(CANVAS);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, state->input.get(), EM_TRUE, OnBlur);

    if (sound)
    {
        auto device = std::make_unique<WebAudioDevice>();
        if (device->Open(engine::Mixer::Main())) state->audio = std::move(device);
    }
    // Reached when sound was not wanted and also when Web Audio would not open.
    if (!state->audio)
    {
        state->audio = std::make_unique<engine::NullAudioDevice>();
        state->audio->Open(engine::Mixer::Main());
    }
    InstallServices();

    // make_unique cannot reach the private constructor.
    std::unique_ptr<WebPlatform> platform(new WebPlatform(std::move(state)));
    // The hook keeps this raw pointer. State stays at its heap address when the platform is handed
    // to the caller, and the destructor removes the hook before State goes.
    State* s = platform->state.get();
    s->renderHook = engine::Engine::AddHook(engine::FrameStage::Render,
                                            [s]
                                            {
                                                if (s->drawing) s->renderer->RenderFrame(s->drawableW, s->drawableH);
                                            });
    // Needs the input in place; it sets the real sizes before the first frame and for the log line
    // below.
    platform->PollEvents();
    engine::Log::Info("window", "canvas {}x{} CSS pixels ({}x{} pixels), {} on {}", s->cssW, s->cssH, s->drawableW,
                      s->drawableH, reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return platform;
}

WebPlatform::WebPlatform(std::unique_ptr<State> s) : state(std::move(s)) {}

WebPlatform::~WebPlatform()
{
    if (!state) return;
    engine::Engine::RemoveHook(state->renderHook);
    engine::Application::SetOpenURLHandler(nullptr);
    engine::kits::Haptics::SetRumbleHandler(nullptr);
    // The callback holds the raw input pointer, so it goes before input.reset().
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    if (state->audio) state->audio->Close();
    state->audio.reset();
    state->input.reset();
    state->renderer.reset();
    // The handle is a plain number that no destructor releases.
    emscripten_webgl_destroy_context(state->context);
}

void WebPlatform::PollEvents()
{
    // The page lays the canvas out; its backing store follows at the device's pixel ratio (sharp on phones).
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(CANVAS, &cssW, &cssH);
    // A canvas 360 CSS pixels wide at ratio 3 gets 1080 drawable pixels; a ratio of 5 counts as 4.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, 4.0);
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Setting a canvas's size clears it, so this is done only on a change. The CSS size is
    // compared too: 400 at ratio 2 and 800 at ratio 1 both give 800 pixels, yet the input needs
    // the new scale.
    if (w != state->drawableW || h != state->drawableH || cssW != state->cssW || cssH != state->cssH)
    {
        emscripten_set_canvas_element_size(CANVAS, w, h);
        state->drawableW = w;
        state->drawableH = h;
        state->cssW = cssW;
        state->cssH = cssH;
        state->input->SetSizes(cssW, cssH, w, h);
    }
    engine::Screen::SetSize(state->drawableW, state->drawableH, 0);
}

void WebPlatform::RenderNow()
{
    // Draws even after SetDrawing(false), as only the render hook looks at that flag.
    state->renderer->RenderFrame(state->drawableW, state->drawableH);
}

bool WebPlatform::SaveScreenshot(const std::string& path)
{
    return WritePng(path, state->drawableW, state->drawableH, ReadPixels());
}

std::vector<uint8_t> WebPlatform::ReadPixels() const
{
    return state->renderer->ReadPixels(state->drawableW, state->drawableH);
}

int WebPlatform::width() const
{
    return state->drawableW;
}
int WebPlatform::height() const
{
    return state->drawableH;
}

void WebPlatform::SetDrawing(bool drawing)
{
    state->drawing = drawing;
}

void WebPlatform::SetHidden(bool hidden)
{
    // Needed on hiding only: touches and buttons held at that moment may end unseen.
    if (hidden) state->input->CancelAll();
    WebAudioDevice::Suspend(hidden);
}

} // namespace platform
