# The robot of QuorixRobotArm: model list and selection, model loading,
# data conversion and part tables, the kinematics calls (models/), the
# robot scene (scene/), joint jog (jog/), picking and the joint status
# diagrams (picking/): the static library armrobot, linked into the
# application, and its tests.
set(ARMROBOT_DIR ${CMAKE_SOURCE_DIR}/armsim)

add_library(armrobot STATIC
  ${ARMROBOT_DIR}/jog/JointJog.cpp
  ${ARMROBOT_DIR}/models/ARMSelectData.cpp
  ${ARMROBOT_DIR}/models/IniModelLoader.cpp
  ${ARMROBOT_DIR}/models/KinCalls.cpp
  ${ARMROBOT_DIR}/models/LibraryHold.cpp
  ${ARMROBOT_DIR}/models/ModelDll.cpp
  ${ARMROBOT_DIR}/models/ModelLibraryCalls.cpp
  ${ARMROBOT_DIR}/models/ModelList.cpp
  ${ARMROBOT_DIR}/models/ModelPaths.cpp
  ${ARMROBOT_DIR}/models/PluginModelLoader.cpp
  ${ARMROBOT_DIR}/models/RobotCommands.cpp
  ${ARMROBOT_DIR}/models/RobotDataConv.cpp
  ${ARMROBOT_DIR}/models/RobotLoader.cpp
  ${ARMROBOT_DIR}/models/RobotModel.cpp
  ${ARMROBOT_DIR}/models/RobotPartTables.cpp
  ${ARMROBOT_DIR}/models/UIAPI.cpp
  ${ARMROBOT_DIR}/picking/ArmStatusDiagram.cpp
  ${ARMROBOT_DIR}/picking/Selection.cpp
  ${ARMROBOT_DIR}/scene/PartMatrix.cpp
  ${ARMROBOT_DIR}/scene/RobotScene.cpp
  ${ARMROBOT_DIR}/scene/RobotSceneLists.cpp
)
target_include_directories(armrobot PUBLIC ${ARMROBOT_DIR}/jog ${ARMROBOT_DIR}/models ${ARMROBOT_DIR}/picking
                           ${ARMROBOT_DIR}/scene)
target_link_libraries(armrobot PUBLIC armoptions wbmfc wbcommon wbglview kinbridge_import kinblock
                      comctl32)

# Libraries only the tests load: a robot model library whose answers
# the environment shapes, and a kinematics library that records its calls.
wb_add_test_dll(ArmModelProbe
  SOURCES ${ARMROBOT_DIR}/tests/ArmModelProbe.cpp ${ARMROBOT_DIR}/tests/ArmModelProbe.rc
  DEF ${ARMROBOT_DIR}/tests/ArmModelProbe.def)
target_include_directories(ArmModelProbe PRIVATE ${ARMROBOT_DIR}/tests)
wb_add_test_dll(ArmKinRecorder
  SOURCES ${ARMROBOT_DIR}/tests/ArmKinRecorder.cpp
  DEF ${ARMROBOT_DIR}/tests/ArmKinRecorder.def)

wb_add_test(armsim_robot_tests
  SOURCES
    ${ARMROBOT_DIR}/tests/RobotTestSupport.cpp
    ${ARMROBOT_DIR}/tests/RobotDataConv_test.cpp
    ${ARMROBOT_DIR}/tests/RobotLoader_test.cpp
    ${ARMROBOT_DIR}/tests/ModelList_test.cpp
    ${ARMROBOT_DIR}/tests/RobotScene_test.cpp
    ${ARMROBOT_DIR}/tests/JointJog_test.cpp
    ${ARMROBOT_DIR}/tests/Picking_test.cpp
    ${ARMROBOT_DIR}/res/RobotSelect.rc
  LIBS armrobot
  # Option dialogs run modally, as the other scripted option dialogs' tests
  # run them: alone.
  FOCUS_CASES "RobotAppTest.OptionDialogs*")
target_include_directories(armsim_robot_tests PRIVATE ${ARMROBOT_DIR}/tests)
add_dependencies(armsim_robot_tests ArmModelProbe ArmKinRecorder KinBridge KinSolver StlReader
                 SysWorker Selection)
# The demo robots the tests load.
foreach(demo KV31507 robot_data)
  if(TARGET ${demo})
    add_dependencies(armsim_robot_tests ${demo})
  endif()
endforeach()
# The robot in the running simulator, run in-process as the frame's tests
# run it.
target_sources(armsim_robot_tests PRIVATE ${ARMROBOT_DIR}/tests/RobotApp_test.cpp
               ${ARMROBOT_DIR}/tests/AppDriver.cpp ${ARMROBOT_DIR}/res/QuorixRobotArm.rc
               ${CMAKE_SOURCE_DIR}/outside/SceneSettings/SceneFields.cpp
               ${CMAKE_SOURCE_DIR}/outside/LightSettings/LightFields.cpp)
target_link_libraries(armsim_robot_tests PRIVATE wbarmapp wbiniform)
target_include_directories(armsim_robot_tests PRIVATE ${CMAKE_SOURCE_DIR}/outside/LightSettings ${CMAKE_SOURCE_DIR}/outside/SceneSettings)
add_dependencies(armsim_robot_tests QuorixRobotArmRes_1033 ShmBlocks)
# The tests create the session-wide named blocks.
set_tests_properties(armsim_robot_tests PROPERTIES RESOURCE_LOCK quorix_kinetic_block)
set_tests_properties(armsim_robot_tests_focus PROPERTIES RESOURCE_LOCK "desktop_focus;quorix_kinetic_block")
