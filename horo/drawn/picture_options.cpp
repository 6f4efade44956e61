// take_picture_options: the picture options found anywhere on the command line, so that
// they combine with every other option of horo.
#include "horo/drawn/picture_options.h"

#include <cstring>
#include <string_view>

namespace horo {

namespace {

// The option's value: from "--name=VALUE" or the next argument; nullopt-like empty view
// and false when the argument is not this option.
bool option_value(std::string_view name, int argc, char** argv, int& i, std::string& value,
                  bool& missing) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, name.size()) != name) return false;
    if (arg.size() == name.size()) {
        if (i + 1 >= argc) {
            missing = true;
            return true;
        }
        value = argv[++i];
        return true;
    }
    if (arg[name.size()] != '=') return false;
    value = std::string(arg.substr(name.size() + 1));
    return true;
}

}  // namespace

bool take_picture_options(int& argc, char** argv, PictureOptions& options, std::string& error) {
    std::string paper;
    struct Option {
        std::string_view name;
        std::string* target;
        const char* what;
    };
    const Option known[] = {{"--pdf", &options.pdf, "FILE"},
                            {"--svg", &options.svg_dir, "DIR"},
                            {"--png", &options.png_dir, "DIR"},
                            {"--paper", &paper, "a4 or letter"}};
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const Option* found = nullptr;
        std::string value;
        bool missing = false;
        for (const Option& o : known) {
            if (option_value(o.name, argc, argv, i, value, missing)) {
                found = &o;
                break;
            }
        }
        if (found == nullptr) {
            argv[kept++] = argv[i];
            continue;
        }
        const std::string name(found->name);
        if (missing || value.empty()) {
            error = name + " needs a value (" + found->what + ")";
            return false;
        }
        if (!found->target->empty()) {
            error = name + " given twice";
            return false;
        }
        *found->target = value;
    }
    argc = kept;
    argv[argc] = nullptr;
    if (!paper.empty() && !pictures::paper_named(paper, options.paper)) {
        error = "--paper: \"" + paper + "\" is neither a4 nor letter";
        return false;
    }
    return true;
}

}  // namespace horo
