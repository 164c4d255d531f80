# The audio generators speak the voice lines with espeak-ng, check their Ogg output with
# vorbisfile and render tracker modules to PCM with libopenmpt.
pkg_check_modules(ASSETGEN_AUDIO REQUIRED IMPORTED_TARGET espeak-ng vorbisfile libopenmpt)
target_link_libraries(assetgen_lib PUBLIC PkgConfig::ASSETGEN_AUDIO)

# The audio checks in test_tools call into the generator's library (decoding, the module
# player, the synthesiser). Linked the same way as the assetgen tool itself.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _assetgen_audio_link_tests)
function(_assetgen_audio_link_tests)
    if(TARGET test_tools)
        target_link_libraries(test_tools PRIVATE ${ASSETGEN_WHOLE_LIB})
    endif()
endfunction()
