// A test with the real horo-web running over the stand-in horo on the shipped city file.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/temp_dir.h"
#include "web/child_process.h"
#include "web/process_service.h"
#include "web/tests/server_process.h"

namespace web_test {

class WebTest : public ::testing::Test {
  protected:
    void start(std::vector<std::string> args = {}, const char* horo = WEB_HORO) {
        for (const char* a : {"--horo", horo, "--cities", SHIPPED_CITY_FILE}) args.push_back(a);
        server_ = std::make_unique<ServerProcess>(HORO_WEB, args, temp_.path().string());
        ASSERT_GT(server_->port(), 0) << server_->first_line();
    }
    void SetUp() override { start(); }
    void TearDown() override {
        if (server_) {
            EXPECT_EQ(server_->stop(), 0);
        }
        EXPECT_TRUE(std::filesystem::is_empty(temp_.path())) << "left in TMPDIR";
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server_->port());
        c.set_read_timeout(60, 0);
        c.set_url_encode(false);  // the paths are sent as a browser sends them, '+' and all
        return c;
    }
    // What horo writes as JSON for the person, asked directly (the reference for the pages).
    static nlohmann::json horo_json(const web::Person& person) {
        web::ChildRun run;
        run.argv = {WEB_HORO, "--batch", "-", "--json", "-"};
        run.cwd = std::filesystem::temp_directory_path();
        run.env = {"HORO_PRINTER=/dev/null"};
        run.input = web::person_csv(person);
        const web::ChildResult r = web::run_child(run);
        return nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
    }

    suite_test::TempDir temp_{"web-server"};
    std::unique_ptr<ServerProcess> server_;
};

}  // namespace web_test
