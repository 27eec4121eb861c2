#pragma once

#include "cloud/client/cloud_client.h"
#include "cloud/rest/rest_backend.h"
#include "support/fake_cloud/fake_cloud.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <memory>

namespace torvane::test {

// Each case once on the embedded store (false) and once over REST against the loopback fake
// (true), whose tiny pages make a procedure's rows come back in several requests.
class EitherBackend : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (!GetParam())
            return;
        fake = std::make_unique<FakeCloud>(cloud.backend());
        cloud::RestBackend::Options options {fake->url(), FakeCloud::anonKey()};
        options.pageSize = 2;
        options.keepSession = false;
        rest = std::make_unique<cloud::CloudClient>(std::make_shared<cloud::RestBackend>(options));
    }

    cloud::CloudClient &client() { return rest ? *rest : cloud.client(); }

    TestCloud cloud;
    std::unique_ptr<FakeCloud> fake;
    std::unique_ptr<cloud::CloudClient> rest;
};

} // namespace torvane::test
