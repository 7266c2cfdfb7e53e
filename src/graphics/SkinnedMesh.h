// A skinned, animated ".x" frame hierarchy. Gameplay picks animations by name ("Player_Jump");
// the controller cross-fades between its two tracks, and every frame the pose is advanced and
// the first skinned container is skinned on the processor.
#pragma once

#include "graphics/CAllocateHierarchy.h"
#include "graphics/Mesh.h"
#include "platform/mesh/AnimationController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

enum PlayMode : int
{
    PLAY_LOOP = 0,
    PLAY_ONCE = 1,
    PLAY_STOPPED = 2,
};

class SkinnedMesh : public Mesh
{
  public:
    SkinnedMesh() : Mesh(MESH_SKINNED) {}
    ~SkinnedMesh() override;

    bool Load(const std::string& meshFile, const std::string& textureName) override;
    void Draw() override;
    // Cells laid over the rest pose, each bone's vertices apart: a hand near the hip in some pose
    // does not stretch a face between them in another.
    void DrawCaster(float cell) override;
    // Every container's mesh, in its bind pose (skinning moves the vertices, not the faces).
    bool Solid() const override;
    void Update() override;
    void Free() override;

    // Loops the named set (set 0 for an unknown name); ignored while a play-once animation runs.
    void PlayAnimation(const std::string& name, float speed, float fadeOut, float fadeIn, float weight);
    // Like PlayAnimation, but also interrupts a play-once animation.
    void ForceAnimation(const std::string& name, float speed, float fadeOut, float fadeIn, float weight);
    // Plays the named set once from its start and holds its last pose.
    void PlayAnimationOnce(const std::string& name, float speed, float fadeOut, float fadeIn, float weight);
    // The set at once on track 0, no blend.
    void SetAnimationDirect(int setIndex, float speed);
    // "Exit_Play" once from its start, at once on track 0.
    void PlayExitAnimation(float speed);
    bool IsAnimationPlaying(const std::string& name);
    int AnimationIndex(const std::string& name) const;
    void SwitchAnimation(int setIndex, float speed, float fadeOut, float fadeIn, float weight);
    // Whether a play-once animation on the track has reached 0.02 s before its end; it then stops.
    bool IsFinished(UINT track);

    MeshContainer* firstContainer = nullptr;
    Frame* rootFrame = nullptr;
    std::vector<D3DXMATRIX> boneMatrices; // maxBones entries, zero at load
    DWORD maxBones = 0;
    int currentSet = 0;
    UINT maxSets = 0;
    std::unique_ptr<D3DXAnimationController> controller;
    UINT currentTrack = 0;
    float time = 0.0f; // seconds since the last switch
    int playMode = PLAY_STOPPED;
    std::map<std::string, int> setIndexByName;

  private:
    void Advance();
    void Skin();
    void MakeTrackZeroCurrent();
    void CollectContainers(Frame* frame);

    CAllocateHierarchy allocator;
};
