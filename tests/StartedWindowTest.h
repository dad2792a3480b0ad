#pragma once

#include "MainBoxControls.h"
#include "StationFixture.h"

#include "app/StartUp.h"
#include "core/settings/StationReset.h"
#include "mainwindow/MainBox.h"

#include <gtest/gtest.h>

#include <memory>

// A station started in this process on a fixture data folder, with its main window.
class StartedWindowTest : public ::testing::Test {
protected:
    void Start()
    {
        startUp = std::make_unique<StartUp>(QStringList{station.PathArgument()});
        ASSERT_FALSE(startUp->Load().has_value());
        window = startUp->Window();
    }
    void TearDown() override
    {
        startUp.reset();
        ResetStationState();
    }
    // The window's controls, models and helpers, by name and type.
    MainBoxControls ui() const { return MainBoxControls(*window); }

    StationFixture station;
    std::unique_ptr<StartUp> startUp;
    MainBox* window = nullptr;
};
