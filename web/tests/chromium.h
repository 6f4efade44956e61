// Headless Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe:
// commands written to its descriptor 3, answers and events read from its descriptor 4,
// each message JSON ended by a NUL byte). A fresh, empty profile for each browser.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace web_test {

// Runs one browser process and one page for a single thread. call sends a command and reads until
// its answer arrives, putting other messages into events_, where wait_for looks first. The object
// owns the process and its two pipe ends, and a non-empty session_ marks a successful start.
class Chromium {
  public:
    using json = nlohmann::json;

    // Starts the browser with a page attached; started() tells whether it came up, why_not why.
    explicit Chromium(const std::filesystem::path& profile) : profile_(profile) {
        launch();
        if (pid_ <= 0) return;
        // No session exists yet, so this command and the next go to the browser itself, with
        // on_page false.
        const json target = call("Target.createTarget", {{"url", "about:blank"}}, false);
        if (!target.contains("targetId")) {
            fail("no page: " + target.dump());
            return;
        }
        // With flatten, messages of the page travel on the same pipe and are told apart by
        // sessionId, which call adds from here on.
        const json attached = call("Target.attachToTarget",
                                   {{"targetId", target["targetId"]}, {"flatten", true}}, false);
        session_ = attached.value("sessionId", "");
        if (session_.empty()) {
            fail("cannot attach to the page: " + attached.dump());
            return;
        }
        // Page events are sent only after this; without it wait_for would run into its time limit.
        call("Page.enable");
    }
    ~Chromium() {
        // waitpid after the kill reaps the child, so no zombie stays behind. A pid of -1 must not
        // reach kill, where it would mean every process the user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
    }
    // A copy would kill the same process and close the same descriptors a second time.
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    bool started() const { return !session_.empty(); }
    const std::string& why_not() const { return why_not_; }

    // A command to the page (or to the browser); its result, or {"error": ...}.
    json call(const std::string& method, const json& params = json::object(), bool on_page = true) {
        json m = {{"id", ++id_}, {"method", method}, {"params", params}};
        if (on_page) m["sessionId"] = session_;
        // The NUL ends the message on the pipe and is counted by size(), so it is written along
        // with the text.
        const std::string text = m.dump() + '\0';
        if (::write(to_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return {{"error", "write"}};
        for (;;) {
            json in;
            if (!receive(in)) return {{"error", "no answer to " + method}};
            // Ids start at 1, so an event, which has no id and reads as 0, never matches. It is
            // kept for wait_for, since a load event may arrive before the answer to the command
            // that caused it.
            if (in.value("id", 0) == id_)
                return in.contains("result") ? in["result"] : json{{"error", in["error"]}};
            events_.push_back(std::move(in));
        }
    }
    // Waits for an event of the page (kept events first).
    bool wait_for(const std::string& method) {
        for (;;) {
            // Events before the wanted one are thrown away, so waits must follow the order in
            // which events occur. An event that arrived during an earlier call counts as well.
            while (!events_.empty()) {
                const json e = std::move(events_.front());
                events_.pop_front();
                if (e.value("method", "") == method) return true;
            }
            json in;
            if (!receive(in)) return false;
            events_.push_back(std::move(in));
        }
    }
    // The value of a JavaScript expression in the page.
    json evaluate(const std::string& expression) {
        const json r =
            call("Runtime.evaluate",
                 {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
        // The outer object is the command's result and the inner one describes the value. An
        // undefined value or a failed command gives JSON null.
        return r.contains("result") && r["result"].contains("value") ? r["result"]["value"]
                                                                     : json();
    }
    bool navigate(const std::string& url) {
        // The answer is not examined; success here means that a load event came.
        call("Page.navigate", {{"url", url}});
        return wait_for("Page.loadEventFired");
    }
    // Keys as a user presses them: a printable character, or "Enter" / "Tab".
    void press(const std::string& key) {
        const bool named = key == "Enter" || key == "Tab";
        // Letters use the code of their capital: a gives 65, as A does.
        const int code = key == "Enter" ? 13
                         : key == "Tab" ? 9
                                        : std::toupper(static_cast<unsigned char>(key[0]));
        json down = {{"type", "keyDown"}, {"key", key}, {"windowsVirtualKeyCode", code}};
        // Enter needs the text "\r" to act as a typed key, for instance to submit a form. Tab
        // carries no text and only moves the focus.
        if (!named || key == "Enter") down["text"] = key == "Enter" ? "\r" : key;
        call("Input.dispatchKeyEvent", down);
        call("Input.dispatchKeyEvent",
             {{"type", "keyUp"}, {"key", key}, {"windowsVirtualKeyCode", code}});
    }
    // Inserts the text in one go without key events, so choosing from a list needs press instead.
    void type(const std::string& text) { call("Input.insertText", {{"text", text}}); }

  private:
    // Clearing the session makes started() false even if the process is running; the destructor
    // still ends it.
    void fail(std::string why) {
        why_not_ = std::move(why);
        session_.clear();
    }

    void launch() {
        const char* program = "/usr/bin/chromium";
        if (::access(program, X_OK) != 0)
            return fail("no /usr/bin/chromium (Debian package chromium)");
        // The browser reads commands from to[0] and writes to from[1]; this side keeps to[1] and
        // from[0].
        int to[2], from[2];
        if (::pipe2(to, O_CLOEXEC) != 0 || ::pipe2(from, O_CLOEXEC) != 0) return fail("no pipe");
        const std::string data_dir = "--user-data-dir=" + profile_.string();
        std::vector<std::string> args = {program,
                                         "--headless",
                                         "--disable-gpu",
                                         "--disable-quic",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--remote-debugging-pipe",
                                         "--window-size=1000,1400",
                                         data_dir};
        if (::geteuid() == 0) args.push_back("--no-sandbox");  // the sandbox refuses to run as root
        args.push_back("about:blank");
        // The browser's own output goes to this file, so the profile directory must already exist.
        const std::string log = (profile_ / "chromium.log").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(to[0], 3);
            ::dup2(from[1], 4);
            const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, 1);
            ::dup2(err, 2);
            // execv wants a null-terminated array of pointers. They point into the strings of
            // args, which must stay unchanged until the call.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program, argv.data());
            ::_exit(127);
        }
        ::close(to[0]);
        ::close(from[1]);
        // The child's ends are closed on this side, so a read reports end of file once the browser
        // has gone.
        to_ = to[1];
        from_ = from[0];
    }

    // One message, within the time limit.
    bool receive(json& out) {
        // The limit of 60 seconds is for one message; a call that receives several events first
        // can take longer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            // One read may bring part of a message or several. A complete one is taken from the
            // front, and the rest stays in buffer_ for the next call.
            if (const std::size_t end = buffer_.find('\0'); end != std::string::npos) {
                out = json::parse(buffer_.substr(0, end), nullptr, false);
                buffer_.erase(0, end + 1);
                return true;
            }
            // Recomputed on each pass, so a message arriving in pieces cannot stretch the limit.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{from_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buf[65536];
            const ssize_t n = ::read(from_, buf, sizeof buf);
            if (n <= 0) return false;
            buffer_.append(buf, static_cast<std::size_t>(n));
        }
    }

    std::filesystem::path profile_;
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    int id_ = 0;
    std::string session_;
    // Stands until fail replaces it, so it is also the reason given when fork fails.
    std::string why_not_ = "Chromium did not answer on its DevTools pipe";
    std::string buffer_;
    std::deque<json> events_;
};

}  // namespace web_test
