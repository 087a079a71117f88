#pragma once

// The gameplay camera, with the episode's background and the camera that draws over the interface.
void RegisterCameraTemplates();
