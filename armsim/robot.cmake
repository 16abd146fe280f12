# The tests of the robot of QuorixRobotArm: model list and selection, model
# loading, data conversion and part tables, the kinematics calls (models/),
# the robot scene (scene/), joint jog (jog/), picking and the joint status
# diagrams (picking/).
set(ARMROBOT_DIR ${CMAKE_SOURCE_DIR}/armsim)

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
  LIBS armjog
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
