/*
 * Defines the one shared course folder path, empty until assigned.
 */
#include "common/course_root.h"

FixedString<260> CourseRoot;
