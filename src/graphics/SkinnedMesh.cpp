/*
 * Plays animations on a frame hierarchy and deforms its mesh on the processor. Load reads the
 * hierarchy, gives each skinned container a second mesh to write into and ties its bones to their
 * frames. Update advances the controller, which moves the frames' local matrices, then combines
 * these from the root down and skins the first container, so the draw methods show the pose of the
 * last Update. The play methods set playMode and then cross-fade or set a track directly;
 * currentSet, currentTrack and time have to stay in step with the controller.
 */
#include "graphics/SkinnedMesh.h"

#include "core/Globals.h"
#include "platform/gfx/Device.h"
#include "platform/os/Win32.h"

#include <algorithm>

namespace
{
// A play-once animation counts as finished this long before its end.
constexpr double FinishMargin = 0.02;
constexpr float ShortestFade = 0.01f;
// How far before its end a play-once animation that overran is held.
constexpr double EndHold = 1e-5;

// Turns each frame's local matrix into one relative to the root. Siblings share the parent passed
// in, while children get the matrix just computed for their own frame, so a frame must be combined
// before its children. The root has no parent and keeps its local matrix.
void CombineTransforms(Frame* frame, const D3DXMATRIX* parent)
{
    for (; frame; frame = static_cast<Frame*>(frame->pFrameSibling))
    {
        if (parent)
            D3DXMatrixMultiply(&frame->combinedTransform, &frame->TransformationMatrix, parent);
        else
            frame->combinedTransform = frame->TransformationMatrix;
        CombineTransforms(static_cast<Frame*>(frame->pFrameFirstChild), &frame->combinedTransform);
    }
}

gfx::Material ToDeviceMaterial(const MeshMaterial& material)
{
    gfx::Material out;
    out.Diffuse = material.diffuse;
    out.Ambient = material.ambient;
    out.Specular = material.specular;
    out.Emissive = material.emissive;
    out.Power = material.power;
    return out;
}
} // namespace

SkinnedMesh::~SkinnedMesh()
{
    Free();
}

// The texture name is unused because the materials in the file bring their own textures. A file
// without animations leaves the controller null, and the play methods then do nothing.
bool SkinnedMesh::Load(const std::string& meshFile, const std::string& textureName)
{
    (void)textureName;
    D3DXFRAME* root = nullptr;
    if (!D3DXLoadMeshHierarchyFromX(meshFile, &allocator, &root, &controller))
    {
        MessageBoxA(nullptr, meshFile.c_str(), "Skinned Mesh Load Error", MB_OK);
        return false;
    }
    rootFrame = static_cast<Frame*>(root);
    if (controller)
    {
        maxSets = controller->GetMaxNumAnimationSets();
        // emplace keeps the first index if two sets share a name.
        for (UINT i = 0; i < maxSets; ++i)
            setIndexByName.emplace(controller->GetAnimationSet(i)->GetName(), static_cast<int>(i));
    }
    // Needs rootFrame, since bones are looked up from the root, and must come before boneMatrices
    // is sized because it finds maxBones.
    CollectContainers(rootFrame);
    boneMatrices.assign(maxBones, D3DXMATRIX());
    if (firstContainer)
    {
        // Borrowed from the first container, which keeps ownership; Free clears these pointers
        // before it destroys the frames.
        texture = firstContainer->textures.empty() ? nullptr : firstContainer->textures[0];
        d3dxMesh = firstContainer->pMesh.get();
        subsetCount = static_cast<DWORD>(firstContainer->materials.size());
    }
    return true;
}

// A frame, then its siblings, then its children.
void SkinnedMesh::CollectContainers(Frame* frame)
{
    if (!frame) return;
    for (D3DXMESHCONTAINER* base = frame->pMeshContainer; base; base = base->pNextMeshContainer)
    {
        auto* container = static_cast<MeshContainer*>(base);
        if (!firstContainer) firstContainer = container;
        if (!container->pSkinInfo) continue;
        // The copy receives the skinned vertices. pMesh keeps the bind pose, which every Skin
        // starts from; writing into it would add one frame's deformation to the next.
        container->skinnedMesh = std::make_unique<D3DXMesh>(*container->pMesh);
        const DWORD bones = container->pSkinInfo->GetNumBones();
        maxBones = std::max(maxBones, bones);
        container->boneMatrixPointers.assign(bones, nullptr);
        for (DWORD bone = 0; bone < bones; ++bone)
        {
            // Stores the address of the frame's combined matrix, so Skin reads each new pose
            // without another search by name. A bone with no matching frame keeps a null pointer,
            // which Skin handles.
            D3DXFRAME* boneFrame = D3DXFrameFind(rootFrame, container->pSkinInfo->GetBoneName(bone));
            if (boneFrame)
                container->boneMatrixPointers[bone] = &static_cast<Frame*>(boneFrame)->combinedTransform;
        }
    }
    CollectContainers(static_cast<Frame*>(frame->pFrameSibling));
    CollectContainers(static_cast<Frame*>(frame->pFrameFirstChild));
}

void SkinnedMesh::Update()
{
    Advance();
    Skin();
}

// Moves the controller on by one frame and keeps a play-once animation from wrapping. Stopped
// meshes keep their last pose.
void SkinnedMesh::Advance()
{
    if (!controller || playMode == PLAY_STOPPED) return;
    // IsFinished also switches playMode to PLAY_STOPPED, so later frames already return at the
    // check above.
    if (playMode == PLAY_ONCE && IsFinished(currentTrack)) return;
    // Follows the controller's own clock, because SwitchAnimation keys its fades at this time.
    time += static_cast<float>(frameTime);
    controller->AdvanceTime(frameTime);
    if (playMode != PLAY_ONCE) return;
    // A long frame must not carry a play-once animation past its end, where it would wrap round
    // to its first pose and hold that: it stops just short of the end instead.
    D3DXTRACK_DESC track;
    controller->GetTrackDesc(currentTrack, &track);
    const int set = controller->GetTrackAnimationSet(currentTrack);
    if (set < 0) return;
    const double period = controller->GetAnimationSet(static_cast<UINT>(set))->GetPeriod();
    if (track.Position >= period)
    {
        // The held position lies within FinishMargin of the end, so the next IsFinished reports
        // the animation as finished. The max keeps a set of zero length from getting a negative
        // position.
        controller->SetTrackPosition(currentTrack, std::max(0.0, period - EndHold));
        // Moving the track does not pose the frames; advancing by zero seconds does, without
        // moving the clock.
        controller->AdvanceTime(0.0);
    }
}

// Refreshes the combined matrices, then builds one matrix per bone: the offset takes a vertex from
// the bind pose into bone space, and the frame's matrix takes it out into the current pose. The
// frames are combined even if there is nothing to skin.
void SkinnedMesh::Skin()
{
    if (!rootFrame) return;
    CombineTransforms(rootFrame, nullptr);
    if (!firstContainer || !firstContainer->pSkinInfo) return;
    MeshContainer& container = *firstContainer;
    for (DWORD bone = 0; bone < container.boneOffsets.size(); ++bone)
    {
        if (container.boneMatrixPointers[bone])
            D3DXMatrixMultiply(&boneMatrices[bone], &container.boneOffsets[bone],
                               container.boneMatrixPointers[bone]);
        else
            boneMatrices[bone] = container.boneOffsets[bone];
    }
    container.pSkinInfo->UpdateSkinnedMesh(boneMatrices.data(), container.pMesh->LockVertexBuffer(),
                                           container.skinnedMesh->LockVertexBuffer());
    container.skinnedMesh->UnlockVertexBuffer();
}

// Subset i is drawn with material i and texture i, so the three must stay parallel. A skinned
// container draws its deformed copy, the others their loaded mesh.
void SkinnedMesh::Draw()
{
    for (D3DXMESHCONTAINER* base = firstContainer; base; base = base->pNextMeshContainer)
    {
        auto* container = static_cast<MeshContainer*>(base);
        D3DXMesh* mesh = container->pSkinInfo ? container->skinnedMesh.get() : container->pMesh.get();
        if (!mesh) continue;
        for (DWORD i = 0; i < container->materials.size(); ++i)
        {
            if (device)
            {
                const gfx::Material material = ToDeviceMaterial(container->materials[i]);
                device->SetMaterial(&material);
                device->SetTexture(0, container->textures[i]);
            }
            mesh->DrawSubset(i);
        }
        CountVerticesDrawn(mesh->GetNumVertices());
    }
}

namespace
{
// Each vertex's bone that moves it most (0 for one no bone moves).
std::vector<DWORD> DominantBones(const D3DXSkinInfo& skin, DWORD vertices)
{
    // Starting at weight 0 with a strict comparison, a vertex weighted 0.4 to bone 2 and 0.6 to
    // bone 5 gets 5, and a tie of 0.5 each stays with the lower bone.
    std::vector<DWORD> dominant(vertices, 0);
    std::vector<float> heaviest(vertices, 0.0f);
    for (DWORD bone = 0; bone < skin.GetNumBones(); ++bone)
    {
        const D3DXSkinInfo::Bone& influence = skin.GetBone(bone);
        for (size_t i = 0; i < influence.vertices.size() && i < influence.weights.size(); ++i)
        {
            const DWORD vertex = influence.vertices[i];
            // Indices beyond the mesh's vertex count are skipped, as they would write outside both
            // arrays.
            if (vertex < vertices && influence.weights[i] > heaviest[vertex])
            {
                heaviest[vertex] = influence.weights[i];
                dominant[vertex] = bone;
            }
        }
    }
    return dominant;
}
} // namespace

void SkinnedMesh::DrawCaster(float cell)
{
    for (D3DXMESHCONTAINER* base = firstContainer; base; base = base->pNextMeshContainer)
    {
        auto* container = static_cast<MeshContainer*>(base);
        D3DXMesh* mesh = container->pSkinInfo ? container->skinnedMesh.get() : container->pMesh.get();
        if (!mesh) continue;
        // Worked out the first time the mesh casts a coarse shadow (never at high quality).
        if (container->pSkinInfo && container->dominantBones.empty())
            container->dominantBones =
                DominantBones(*container->pSkinInfo, container->pMesh->GetNumVertices());
        // Draws the posed mesh but also passes the rest pose and the bones for grouping vertices;
        // for a container without skin the bone list is empty.
        mesh->DrawCoarse(cell, container->pMesh.get(), &container->dominantBones);
        CountVerticesDrawn(mesh->GetNumVertices());
    }
}

bool SkinnedMesh::Solid() const
{
    // Without this check a mesh with nothing loaded would pass the loop and count as solid.
    if (!firstContainer) return false;
    for (D3DXMESHCONTAINER* base = firstContainer; base; base = base->pNextMeshContainer)
        if (!base->pMesh || !base->pMesh->Solid()) return false;
    return true;
}

// Also called from the destructor, whose body runs while the allocator member still exists;
// D3DXFrameDestroy needs it to release the frames.
void SkinnedMesh::Free()
{
    d3dxMesh = nullptr;
    firstContainer = nullptr;
    texture = nullptr;
    controller.reset();
    if (rootFrame) D3DXFrameDestroy(rootFrame, &allocator);
    rootFrame = nullptr;
    boneMatrices.clear();
}

int SkinnedMesh::AnimationIndex(const std::string& name) const
{
    const auto found = setIndexByName.find(name);
    return found == setIndexByName.end() ? 0 : found->second;
}

// A running play-once animation wins over this call until IsFinished has set PLAY_STOPPED. Asking
// again for the current set changes only playMode, so it can be called every frame without
// restarting the fade.
void SkinnedMesh::PlayAnimation(const std::string& name, float speed, float fadeOut, float fadeIn,
                                float weight)
{
    if (!controller || playMode == PLAY_ONCE) return;
    playMode = PLAY_LOOP;
    SwitchAnimation(AnimationIndex(name), speed, fadeOut, fadeIn, weight);
}

void SkinnedMesh::ForceAnimation(const std::string& name, float speed, float fadeOut, float fadeIn,
                                 float weight)
{
    if (!controller) return;
    playMode = PLAY_LOOP;
    SwitchAnimation(AnimationIndex(name), speed, fadeOut, fadeIn, weight);
}

void SkinnedMesh::PlayAnimationOnce(const std::string& name, float speed, float fadeOut, float fadeIn,
                                    float weight)
{
    if (!controller) return;
    playMode = PLAY_ONCE;
    SwitchAnimation(AnimationIndex(name), speed, fadeOut, fadeIn, weight);
    // SwitchAnimation returns early if the set is already current, so the rewind here is what
    // restarts it. It uses currentTrack after the switch, which is the incoming track.
    controller->SetTrackPosition(currentTrack, 0.0);
}

// Track 0 takes over at full weight with nothing pending, so a direct set shows at once.
void SkinnedMesh::MakeTrackZeroCurrent()
{
    for (UINT track = 0; track < D3DXAnimationController::TrackCount; ++track)
    {
        controller->UnkeyAllTrackEvents(track);
        controller->SetTrackEnable(track, track == 0 ? TRUE : FALSE);
    }
    controller->SetTrackWeight(0, 1.0f);
    currentTrack = 0;
}

// Leaves playMode and the track's position alone; a caller that wants a start from the beginning
// rewinds afterwards, as PlayExitAnimation does.
void SkinnedMesh::SetAnimationDirect(int setIndex, float speed)
{
    if (!controller || setIndex < 0 || static_cast<UINT>(setIndex) >= maxSets) return;
    MakeTrackZeroCurrent();
    controller->SetTrackAnimationSet(0, static_cast<UINT>(setIndex));
    controller->SetTrackSpeed(0, speed);
    currentSet = setIndex;
}

void SkinnedMesh::PlayExitAnimation(float speed)
{
    if (!controller) return;
    playMode = PLAY_ONCE;
    SetAnimationDirect(AnimationIndex("Exit_Play"), speed);
    controller->SetTrackPosition(currentTrack, 0.0);
}

// Not a pure query: through IsFinished it can stop a play-once animation that has reached its end.
bool SkinnedMesh::IsAnimationPlaying(const std::string& name)
{
    return controller && AnimationIndex(name) == currentSet && !IsFinished(currentTrack);
}

bool SkinnedMesh::IsFinished(UINT track)
{
    // A looping animation never finishes (asking must not stop it).
    if (!controller || playMode == PLAY_LOOP) return false;
    const int set = controller->GetTrackAnimationSet(track);
    if (set < 0) return false;
    D3DXTRACK_DESC desc;
    controller->GetTrackDesc(track, &desc);
    // With a period of 2 s, positions up to 1.98 still count as playing.
    if (desc.Position <= controller->GetAnimationSet(static_cast<UINT>(set))->GetPeriod() - FinishMargin)
        return false;
    playMode = PLAY_STOPPED;
    return true;
}

// Cross-fades from the current track to the other one. A request for the current set is ignored
// together with its new speed and weight, so the running blend goes on undisturbed.
void SkinnedMesh::SwitchAnimation(int setIndex, float speed, float fadeOut, float fadeIn, float weight)
{
    if (!controller || setIndex == currentSet || setIndex < 0 || static_cast<UINT>(setIndex) >= maxSets)
        return;
    // A fade of 0 becomes 0.01 s, so each transition has a length.
    fadeOut = std::max(fadeOut, ShortestFade);
    fadeIn = std::max(fadeIn, ShortestFade);
    currentSet = setIndex;
    // Swaps between the two tracks: 0 gives 1 and 1 gives 0.
    const UINT newTrack = 1 - currentTrack;
    controller->SetTrackAnimationSet(newTrack, static_cast<UINT>(setIndex));
    // Drops events left from an earlier switch. If a 0.5 s fade-out is reversed after 0.2 s, the
    // returning track still has a disable pending, which would otherwise cut it off in mid-play.
    controller->UnkeyAllTrackEvents(currentTrack);
    controller->UnkeyAllTrackEvents(newTrack);

    // The outgoing track is switched off only when its fade ends; its speed and weight sink to
    // zero until then.
    controller->KeyTrackEnable(currentTrack, FALSE, time + fadeOut);
    controller->KeyTrackSpeed(currentTrack, 0.0f, time, fadeOut, D3DXTRANSITION_LINEAR);
    controller->KeyTrackWeight(currentTrack, 0.0f, time, fadeOut, D3DXTRANSITION_LINEAR);

    controller->SetTrackEnable(newTrack, TRUE);
    controller->KeyTrackSpeed(newTrack, speed, time, fadeIn, D3DXTRANSITION_LINEAR);
    controller->KeyTrackWeight(newTrack, weight, time, fadeIn, D3DXTRANSITION_LINEAR);

    currentTrack = newTrack;
    // Pending events keep their distance from now when the clock is reset, so the fades keyed
    // above still run. The time member must be zeroed with it, or the next switch would key its
    // events at the wrong moment.
    controller->ResetTime();
    time = 0.0f;
}
