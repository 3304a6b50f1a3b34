# uncapped_resources(LEVEL_FILE WORK OUT_VAR): sessions that check the game's own interstitial
# rules show interstitials in their first minutes, which the local ad service's frequency cap
# (resources/Settings/Services.json "HouseAds") holds back. This copies the resources folder of
# LEVEL_FILE to WORK/resources-uncapped with the cap and the game's pacing at 0 and sets OUT_VAR to the --resources
# arguments for it; resources without a services file are used as they are.
function(uncapped_resources levelFile work outVar)
    get_filename_component(jsonDir "${levelFile}" DIRECTORY)
    get_filename_component(source "${jsonDir}" DIRECTORY)
    if(NOT EXISTS "${source}/Settings/Services.json")
        return()
    endif()
    set(dest "${work}/resources-uncapped")
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy_directory "${source}/" "${dest}")
    file(READ "${dest}/Settings/Services.json" services)
    string(JSON services SET "${services}" HouseAds interstitialMinInterval 0)
    string(JSON services SET "${services}" HouseAds interstitialInstallGrace 0)
    # The game's own pacing (a quiet after every full-window ad, won levels per interstitial, the
    # spacing of interstitials)
    # is off too: these sessions check which wins ask; the pacing has its own tests.
    string(JSON services SET "${services}" AdPacing "{\"quietSeconds\": 0, \"wonLevelsPerInterstitial\": 0, \"interstitialSpacingSeconds\": 0}")
    file(WRITE "${dest}/Settings/Services.json" "${services}")
    set(${outVar} --resources "${dest}" PARENT_SCOPE)
endfunction()
