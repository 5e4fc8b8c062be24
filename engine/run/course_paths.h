#pragma once
// CourseRootFolder, CourseFolder (root + course folder name + "\") and
// PictureFolder (+ "data\") of the screen, then glob1..glob3 from globs.dat.
class TScrnWindow;

void SetCoursePaths(TScrnWindow& screen);
