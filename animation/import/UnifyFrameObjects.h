// Making every frame of a container place the same drawables.
#pragma once

class CAnimation;

// Gives every frame one item for each distinct drawable of the container, in the order the
// drawables first appear: a frame keeps its own placing of a drawable it had and copies the
// placing of the frame where the drawable first appeared for the others.
void UnifyFrameObjects(CAnimation& animation);
