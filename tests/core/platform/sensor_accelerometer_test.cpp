/*
 * Checks that, on a machine without an accelerometer, starting the sensor gives no readings; with
 * a real one the test is skipped.
 */
#include <gtest/gtest.h>

#include <QAccelerometer>
#include <QSensor>

#include "core/platform/impl/sensor_accelerometer.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

TEST(SensorAccelerometer, WithoutASensorStartsQuietlyAndNeverEmits) {
    if (!realAccelerometerIdentifier().isEmpty())
        GTEST_SKIP() << "this machine has an accelerometer";
    SensorAccelerometer sensor;
    int readings = 0;
    QObject::connect(&sensor, &Accelerometer::reading, [&] { ++readings; });
    sensor.start();
    // A second start while already started must be harmless too.
    sensor.start();
    test::waitUntil([] { return false; }, 150);  // Qt's dummy backend would emit by now
    sensor.stop();
    EXPECT_EQ(readings, 0);
}

}  // namespace
}  // namespace vorela
