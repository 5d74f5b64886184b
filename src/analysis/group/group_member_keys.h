// A group's own keys beyond its motors and protection: its times in the run and what stands
// between the bus and its motors, read from the group file's texts into the bus equations'
// member. Each refusal names the group, the file and the key.
#pragma once

#include "group_file.h"
#include "motor_group.h"

#include <string>
#include <string_view>

// The number of a [[motor]] key by the key's rule (group_keys.h); refused naming the group.
double MotorNumber(const GroupFileMotor &m, std::string_view key, const std::string &path);

// start_at, stop_at, restart_after (radians).
void ReadMemberTimes(const GroupFileMotor &m, const std::string &path, GroupMember &member);

// A cable (feeder_R, feeder_X in Ом) or a unit transformer (tr_S кВА, tr_uk %, tr_XR), never
// both, each motor of the group behind its own: on the system base (Un, S_sys) for the group's
// whole current, the impedance of `count` of them in parallel.
void ReadMemberFeeder(const GroupFileMotor &m, const std::string &path, double Un_V,
                      double S_sys_kVA, GroupMember &member);

// Its starting device (device and its device_* keys): the kind's own keys required, a tap and a
// soft start's U0 in (0, 1], a bypass that can come (a speed below synchronous, or a time).
// device_X in Ом, or in per cent of one motor's base (S_motor_kVA) with a "%" after it; on the
// system base like the feeder's.
void ReadMemberDevice(const GroupFileMotor &m, const std::string &path, double Un_V,
                      double S_sys_kVA, double S_motor_kVA, GroupMember &member);
