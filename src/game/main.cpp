// The process entry point: the per-user folder, the command line, the creation of
// every service in a fixed order, the main loop, and the orderly or error shutdown.
#include "core/atomicfile.h"
#include "core/config.h"
#include "core/configfile.h"
#include "core/exceptions.h"
#include "core/flagparser.h"
#include "game/gamestate.h"
#include "game/levelgame.h"
#include "core/logger.h"
#include "core/partner.h"
#include "game/setup.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "audio/caudioplayer.h"
#include "sound/mappings.h"
#include "devtools/heapprofiler.h"
#include "profile/profileapi.h"
#include "render/renderwindow.h"
#include "resources/atlas.h"
#include "resources/i18n.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <malloc.h>
#include <stdexcept>

using namespace Velkor;

namespace {

const std::string VERSION = "1.3.27";
const std::string DEFAULT_LOG_LEVEL = "info";

CommandLine::ParsedInput MergeWithDefaults(const CommandLine::ParsedInput& parsed) {
  CommandLine::ParsedInput merged;
  merged.options = {{"sample-time", "100"}, {"log-size", std::to_string(2097152)}, {"log-level", DEFAULT_LOG_LEVEL}};
  for (const auto& [name, value] : parsed.options) merged.options[name] = value;
  merged.arguments = parsed.arguments;
  return merged;
}

// A save or settings write cut short by a crash leaves its temporary file behind.
void RemoveStaleTemporaries(const std::wstring& userFolder) {
  std::vector<std::string> ours{Config::DEFAULT_CONFIG};
  for (auto slot : {ProfileNumber::One, ProfileNumber::Two, ProfileNumber::Three, ProfileNumber::Four})
    ours.push_back(ProfileApi::ProfileFilename(slot));
  for (const std::string& name : IO::RemoveStaleTemporaries(Utf8::FromWide(userFolder), ours))
    Log::Write(Log::info, "Removed " + name + ", left by an interrupted save");
}

// A list of mappings for every known gamepad runs to some hundred KiB.
constexpr std::size_t MAX_MAPPINGS_BYTES = std::size_t{8} << 20;

// Optional: without a readable file GLFW's built-in mappings apply. Only a missing one
// goes without a word.
std::string ReadGamepadMappings() {
  const std::string name = "gamecontrollerdb.txt";
  try {
    return IO::ReadWholeFile(name, MAX_MAPPINGS_BYTES);
  } catch (const IO::ReadError& e) {
    boost::system::error_code ec;
    if (boost::filesystem::exists(boost::filesystem::symlink_status(name, ec)))
      Log::Write(Log::warn, std::string(e.what()) + "; the built-in gamepad mappings apply");
    return {};
  }
}

// GLFW and the window, ended only after everything that draws into its context.
struct WindowSession {
  bool started = false;
  GLFWwindow* window = nullptr;
  WindowSession() = default;
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;
  ~WindowSession() {
    if (window != nullptr) glfwDestroyWindow(window);
    if (started) glfwTerminate();
  }
};

// Without a monitor to ask, any size a window system takes.
constexpr Config::SizeRange ANY_WINDOW_SIZE{1, 16384, 1, 16384};

// The sizes the primary monitor's modes span. A size outside them falls back to the
// default, or, when the monitor offers no size that large or small, to the monitor's
// own current size: the options then show the size the player really sees.
Config::SizeRange DisplaySizeRange(WindowSession& session, Config::WindowParams& fallback) {
  if (glfwInit() != GLFW_TRUE) throw InitFailedException();
  session.started = true;
  int count = 0;
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* modes = monitor != nullptr ? glfwGetVideoModes(monitor, &count) : nullptr;
  if (modes == nullptr || count <= 0) return ANY_WINDOW_SIZE;
  Config::SizeRange range{modes[0].width, modes[0].width, modes[0].height, modes[0].height};
  for (int i = 0; i < count; ++i) {
    range.minWidth = std::min(range.minWidth, modes[i].width);
    range.maxWidth = std::max(range.maxWidth, modes[i].width);
    range.minHeight = std::min(range.minHeight, modes[i].height);
    range.maxHeight = std::max(range.maxHeight, modes[i].height);
  }
  const bool defaultFits = fallback.Width >= range.minWidth && fallback.Width <= range.maxWidth &&
                           fallback.Height >= range.minHeight && fallback.Height <= range.maxHeight;
  const GLFWvidmode* current = glfwGetVideoMode(monitor);
  if (!defaultFits && current != nullptr) {
    fallback.Width = current->width;
    fallback.Height = current->height;
  }
  return range;
}

// A size no display offers would stop GLFW before any line is logged, or open a window
// larger than the screen; it is corrected, and the corrected value is written back.
void CheckWindowSize(WindowSession& session, Config::Settings& settings) {
  Config::WindowParams fallback = Config::Store::DefaultContext.windowParams;
  const Config::SizeRange range = DisplaySizeRange(session, fallback);
  Config::WindowParams params = settings.windowParams();
  if (Config::CorrectWindowSize(params, fallback, range)) settings.saveWindowParams(params);
}

// Everything main creates after the user folder, destroyed in reverse order.
struct Services {
  CommandLine::ParsedInput options;
  std::unique_ptr<Heaps::HeapProfiler> profiler;
  std::unique_ptr<Config::Store> store;
  std::unique_ptr<Config::Settings> settings;
  Intl::LanguageTable languages;
  std::unique_ptr<I18n> i18n;
  WindowSession session;
  std::unique_ptr<RenderWindow> window;
  std::string gamepadMappings;
  std::unique_ptr<Pak::AtlasLoader> atlasLoader;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unordered_map<AudioType::Type, std::string> audioMap;
  std::unique_ptr<CAudioPlayer> audio;
  std::unique_ptr<GameState> gameState;
  std::unique_ptr<LevelGame> levelGame;
};

void Run(Services& s, int argc, char** argv) {
  const std::wstring userFolder = UserData::Path();
  Log::Path(userFolder);
  Log::RemoveOldLog();
  Partner::StartUp();
  s.options = MergeWithDefaults(CommandLine::ParseInput(argc, argv));
  const auto& options = s.options.options;

  const long sampleTime = std::stol(options.at("sample-time"));
  s.profiler = std::make_unique<Heaps::HeapProfiler>(options.count("profiler") != 0, sampleTime);
  SetupHeaps(s.profiler.get());
  // Reading the pack and decoding its image overlap the settings and the window; what
  // they log or throw still comes at its place below.
  s.atlasLoader = std::make_unique<Pak::AtlasLoader>("resources.pak");

  Log::Rotate(std::stoi(options.at("log-size")), "backup", userFolder, Log::LOG_FILE);
  Log::MaxLevel(Log::ToLevel(options.at("log-level")));
  Log::Write(Log::info, "Engine is starting up (v" + VERSION + ")");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  Log::Write(Log::debug, "Save path is:");
  Log::Write(Log::debug, userFolder);

  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  s.store = std::make_unique<Config::Store>(userFolder);
  ProfileApi::UsePath(userFolder);
  ProfileApi::UseConfiguration("data/config.json");
  RemoveStaleTemporaries(userFolder);
  s.settings = s.store->createWritableSettings();
  s.settings->flush();

  s.languages = I18n::ReadLanguages();
  s.i18n = std::make_unique<I18n>(s.languages, Intl::DEFAULT_LANG);
  s.i18n->lang(s.settings->gameplayParams().Lang);

  CheckWindowSize(s.session, *s.settings);
  s.session.window = CreateRenderWindow(s.settings->windowParams(), "Duskspire");
  s.window = std::make_unique<RenderWindow>(s.session.window);
  s.gamepadMappings = ReadGamepadMappings();
  glfwUpdateGamepadMappings(s.gamepadMappings.c_str());

  s.atlas = s.atlasLoader->take();
  s.atlasLoader.reset();

  s.audioMap = Audio::audioMap();
  s.audio = std::make_unique<CAudioPlayer>(s.audioMap);
  const auto audio = s.settings->audioParams();
  s.audio->volume(AudioVolume::MASTER, audio.MasterVolume);
  s.audio->volume(AudioVolume::MUSIC, audio.MusicVolume);
  s.audio->volume(AudioVolume::EFFECTS, audio.FxVolume);

  if (s.options.arguments.size() < 2)
    s.gameState = std::make_unique<GameState>(s.atlas.get(), s.audio.get(), s.window.get(), s.i18n.get());
  else
    s.gameState = std::make_unique<GameState>(s.atlas.get(), s.audio.get(), s.window.get(), s.i18n.get(),
                                              s.options.arguments[1]);
  s.levelGame = std::make_unique<LevelGame>(s.session.window, s.gameState.get(), s.profiler.get());
  // The pack's worker freed its decoding buffers in an arena of its own, where they would
  // stay resident; the first frame is the peak of memory.
  malloc_trim(0);
  s.levelGame->start();
}

// The per-user folder. The test build of the executable takes one from its test
// harness so tests never touch the real one.
std::wstring UserFolder() {
#ifdef DUSK_TEST_BUILD
  const char* folder = std::getenv("DUSK_TEST_USER_FOLDER");
  if (folder == nullptr) throw std::runtime_error("DUSK_TEST_USER_FOLDER is not set");
  UserData::OverridePath(folder);
  return UserData::Path();
#else
  return GetUserPath();
#endif
}

void CreateUserFolder(const std::wstring& folder) {
#ifdef DUSK_TEST_BUILD
  boost::filesystem::create_directories(Utf8::FromWide(folder));
#else
  (void)folder;
  UserData::CreatePath();
#endif
}

} // namespace

int main(int argc, char** argv) {
  std::wstring userFolder;
  try {
    userFolder = UserFolder();
  } catch (const std::exception& e) {
    std::cerr << e.what() << ". Exiting." << std::endl;
    return 1;
  }
  try {
    CreateUserFolder(userFolder);
  } catch (const boost::filesystem::filesystem_error& e) {
    // No log yet: it lives in the folder that could not be made. One narrow stream
    // carries both lines; a wide write first would make the narrow one vanish.
    std::cerr << "Failed to create folder (" << Utf8::FromWide(userFolder) << "). Exiting." << std::endl;
    std::cerr << e.code().message() << std::endl;
    return 1;
  }

  auto services = std::make_unique<Services>();
  try {
    Run(*services, argc, argv);
  } catch (...) {
    // Every service goes first, in reverse order of creation; then the error is logged
    // and passed on, so the process ends abnormally.
    services.reset();
    try {
      throw;
    } catch (const std::exception& e) {
      Log::Write(Log::error, e.what());
    } catch (...) {
      Log::Write(Log::error, "An unknown error occurred");
    }
    Log::Write(Log::warn, "Engine is shutting down due to an error");
    Partner::ShutDown();
    throw;
  }

  // Orderly shutdown: the frame driver, then the game state (the window lives on until
  // the renderer's objects are gone).
  services->levelGame.reset();
  services->gameState.reset();
  // A settings change that a full or read-only folder kept from the file.
  services->settings->writeUnsaved();
  Log::Write(Log::info, "Engine is shutting down gracefully");
  Partner::ShutDown();
  services.reset();
  return 0;
}
