#pragma once

#include <gtest/gtest.h>

#include <string>

// The name of a parameterised test whose cases carry their own `name`:
//     INSTANTIATE_TEST_SUITE_P(Keys, SomeE2e, ::testing::Values(...), CaseName());
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};
