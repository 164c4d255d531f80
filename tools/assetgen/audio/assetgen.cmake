# The audio generators speak the voice lines with espeak-ng, check their Ogg output with
# vorbisfile and render tracker modules to PCM with libopenmpt.
pkg_check_modules(ASSETGEN_AUDIO REQUIRED IMPORTED_TARGET espeak-ng vorbisfile libopenmpt)
target_link_libraries(assetgen_lib PUBLIC PkgConfig::ASSETGEN_AUDIO)
