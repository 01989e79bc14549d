/*
 * Checks that the process-wide MpvLibrary is one instance whose loaded entry points can create,
 * configure and destroy an mpv handle. It also checks that opening a missing library, or one
 * lacking mpv_create, throws a runtime_error naming the file.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/MpvLibrary.h"

namespace platform::audio {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

TEST(MpvLibrary, TheSharedLibraryIsOpenedOnceAndWorks) {
  const MpvLibrary& library = MpvLibrary::shared();
  EXPECT_EQ(&library, &MpvLibrary::shared());
  EXPECT_STREQ(library.error_string(MPV_ERROR_SUCCESS), "success");
  mpv_handle* handle = library.create();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(library.set_option_string(handle, "vo", "null"), MPV_ERROR_SUCCESS);
  library.terminate_destroy(handle);
}

// What cannot be opened is reported with the file and what was wrong, not as a crash at the
// first call.
TEST(MpvLibrary, AMissingOrWrongLibraryIsAClearError) {
  const struct {
    std::string file;
    std::string mentions;
  } cases[] = {
      {"libmpv-that-is-not-installed.so.2", "libmpv-that-is-not-installed.so.2"},
      {"libm.so.6", "mpv_create is missing from libm.so.6"},
  };
  // libm.so.6 opens but lacks mpv_create, so its error must name the missing symbol, while the
  // absent file's error must name the file itself.
  for (const auto& [file, mentions] : cases) {
    SCOPED_TRACE(file);
    try {
      MpvLibrary::open(file);
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(),
                  AllOf(HasSubstr("libmpv could not be loaded"), HasSubstr(mentions)));
    }
  }
}

}  // namespace
}  // namespace platform::audio
