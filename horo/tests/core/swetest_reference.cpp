/*
 * Runs the swetest program through the shell and turns its printed text into numbers that tests
 * can compare against. A single query goes from command to run to parse_rows; a series feeds its
 * instants through a temporary file and cuts the combined output back into one block per instant.
 * Failures are not thrown: they surface as empty text, empty rows or an empty series, so callers
 * must check for the rows they need.
 */
#include "horo/tests/core/swetest_reference.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

namespace horo::swetest {

bool available() {
    return std::system("command -v swetest >/dev/null 2>&1") == 0;
}

std::string version() {
    const std::string h = run("swetest -h 2>&1");
    // The 9 skips the eight characters of "Version:" and the one after it.
    const auto at = h.find("Version:");
    if (at == std::string::npos) return "unknown";
    return h.substr(at + 9, h.find('\n', at) - at - 9);
}

std::string run(const std::string& command) {
    std::string out;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    pclose(p);
    return out;
}

double julian_day_0h(int d, int m, int y) {
    // Division truncates toward zero, so a is -1 for January and February and 0 otherwise,
    // counting those months with the previous year. 1 January 2000 gives jdn 2451545, returned as
    // 2451544.5 because Julian days begin at noon.
    const long a = (m - 14) / 12;
    const long jdn = (1461L * (y + 4800 + a)) / 4 + (367L * (m - 2 - 12 * a)) / 12 -
                     (3L * ((y + 4900 + a) / 100)) / 4 + d - 32075;
    return jdn - 0.5;
}

double angle_diff_deg(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    // 1 - 359 = -358 becomes 2; exactly -180 becomes 180.
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

Rows parse_rows(const std::string& text) {
    Rows rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string name;
        std::vector<double> values;
        for (std::string w; ls >> w;) {
            char* end = nullptr;
            const double v = std::strtod(w.c_str(), &end);
            // The first-character test keeps words strtod also accepts, such as "nan" or "inf",
            // out of the values.
            const bool number =
                *end == '\0' && (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-');
            if (number) {
                // "mean Node 12.5 -0.05" gives the name "mean Node" and two values; words after
                // the first number are dropped.
                values.push_back(v);
            } else if (values.empty()) {
                name += (name.empty() ? "" : " ") + w;
            }
        }
        // A repeated name keeps its last row.
        if (!name.empty() && !values.empty()) rows[name] = values;
    }
    return rows;
}

std::string command(const Query& q) {
    char cmd[320];
    std::snprintf(cmd, sizeof cmd,
                  "swetest -bj%.8f -ut -p%s -fPl%s -head%s -emos -house%.6f,%.6f,E 2>&1", q.jd_ut,
                  q.bodies.c_str(), q.bodies.empty() ? "" : "s", q.sidereal ? " -sid1" : "",
                  q.longitude_deg, q.latitude_deg);
    return cmd;
}

Rows query(const Query& q) {
    return parse_rows(run(command(q)));
}

std::vector<Rows> query_series(const std::vector<double>& jd_ut, const std::string& bodies,
                               bool sidereal) {
    // swetest without -b asks "Date ?" for each instant and ends at ".".
    char path[] = "/tmp/horo_swetest_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    std::string dates;
    char line[40];
    for (double jd : jd_ut) {
        std::snprintf(line, sizeof line, "j%.8f\n", jd);
        dates += line;
    }
    dates += ".\n";
    const bool written =
        write(fd, dates.data(), dates.size()) == static_cast<ssize_t>(dates.size());
    close(fd);
    std::string out;
    if (written)
        out = run("swetest -ut -p" + bodies + " -fPls -head" + (sidereal ? " -sid1" : "") +
                  " -emos < " + path + " 2>&1");
    // Removed only after run returns, since the shell opens the file by its path.
    unlink(path);
    std::vector<Rows> series;
    for (std::size_t at = out.find("Date ?"); at != std::string::npos;) {
        const std::size_t next = out.find("Date ?", at + 6);
        Rows rows =
            parse_rows(out.substr(at + 6, next == std::string::npos ? next : next - at - 6));
        // The prompt answered by "." yields no rows and is skipped.
        if (!rows.empty()) series.push_back(std::move(rows));
        at = next;
    }
    // Rows carry no date, so only equal counts let index i stand for jd_ut[i].
    if (series.size() != jd_ut.size()) return {};
    return series;
}

}  // namespace horo::swetest
