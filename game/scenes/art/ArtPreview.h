#pragma once

// Scenes that show the art on its own, for looking at it: "ArtPreview" (everything on one table) and
// close-ups "ArtPreview/Customers", "ArtPreview/Hands", "ArtPreview/Props", "ArtPreview/Pens",
// "ArtPreview/Nails".
namespace salon::art
{
void RegisterPreviewScenes();
} // namespace salon::art
