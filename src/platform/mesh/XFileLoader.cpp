// ".x" files through assimp. assimp hands the data over in right-handed, column-vector form; the
// import asks it to convert back, so positions, matrices, winding and texture coordinates come
// out as the file holds them, and matrices only need transposing to the row-vector convention.
// assimp splits a mesh by material; the pieces of one frame are joined again as the subsets of
// one mesh, in material order.
#include "platform/mesh/FrameHierarchy.h"
#include "platform/mesh/XFileCheck.h"

#include "platform/os/Paths.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace
{
// Ticks per second of a file that does not say (the format's default).
constexpr double DefaultTicksPerSecond = 4800.0;

// The constructor takes its values row by row, so handing it assimp's columns one after another
// makes the transpose: the translation in a4, b4 and c4 lands in the last row.
D3DXMATRIX ToMatrix(const aiMatrix4x4& m)
{
    return D3DXMATRIX(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4,
                      m.c4, m.d4);
}

// The AI_MATKEY_ macros each expand to a key, a type and an index, which is why callers seem to
// pass fewer arguments than this takes. A material without the property gives the fallback.
D3DXCOLOR ToColour(const aiMaterial* material, const char* key, unsigned type, unsigned index,
                   const D3DXCOLOR& fallback)
{
    aiColor4D colour;
    if (material->Get(key, type, index, colour) != AI_SUCCESS) return fallback;
    return D3DXCOLOR(colour.r, colour.g, colour.b, colour.a);
}

// Starts from the defaults of MeshMaterial and passes each one as its own fallback, so a property
// the material lacks keeps its default.
MeshMaterial ToMaterial(const aiMaterial* material)
{
    MeshMaterial out;
    out.diffuse = ToColour(material, AI_MATKEY_COLOR_DIFFUSE, out.diffuse);
    out.ambient = ToColour(material, AI_MATKEY_COLOR_AMBIENT, out.ambient);
    out.specular = ToColour(material, AI_MATKEY_COLOR_SPECULAR, out.specular);
    out.emissive = ToColour(material, AI_MATKEY_COLOR_EMISSIVE, out.emissive);
    // The result needs no test: when there is no shininess, Get leaves the power as it was.
    material->Get(AI_MATKEY_SHININESS, out.power);
    aiString texture;
    if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS)
        out.textureFilename = texture.C_Str();
    return out;
}

// Every face of every mesh has three corners or more, each a vertex of its mesh. Empty when so,
// else the reason.
std::string CheckFaces(const aiScene* scene)
{
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
    {
        const aiMesh* mesh = scene->mMeshes[m];
        if (!mesh) return "a mesh is missing";
        for (unsigned f = 0; f < mesh->mNumFaces; ++f)
        {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices < 3 || !face.mIndices)
                return "face " + std::to_string(f) + " of mesh \"" + mesh->mName.C_Str() + "\" has " +
                       std::to_string(face.mNumIndices) + " corners";
            // Indices count from zero within their mesh, so a mesh of 8 vertices takes 0 to 7, and
            // index 8 is reported as "names vertex 8 of 8".
            for (unsigned k = 0; k < face.mNumIndices; ++k)
                if (face.mIndices[k] >= mesh->mNumVertices)
                    return "face " + std::to_string(f) + " of mesh \"" + mesh->mName.C_Str() + "\" names vertex " +
                           std::to_string(face.mIndices[k]) + " of " + std::to_string(mesh->mNumVertices);
        }
    }
    return {};
}

// A file that failed once fails again: it is not read again during the run, so a broken model
// used by many objects, or at every level start, costs one line and one read.
std::set<std::string> failed;

// The scene returned still belongs to the importer and goes with it, so a caller must finish with
// it first or take it over, as CachedScene does. Null means the reason was printed, now or at an
// earlier try.
const aiScene* ReadScene(Assimp::Importer& importer, const std::string& path)
{
    if (failed.count(path)) return nullptr;
    const std::string resolved = os::ResolvePath(path);
    std::string bytes, why;
    // The text check runs only once the bytes were read; either step leaves its reason in `why`,
    // so one branch reports both.
    if (!os::ReadRegularFile(resolved, bytes, why) || !(why = CheckXFileText(bytes)).empty())
    {
        std::printf("Could not read the mesh file %s: %s\n", path.c_str(), why.c_str());
        failed.insert(path);
        return nullptr;
    }
    // Read first without post-processing, so the faces can be checked before assimp's steps,
    // which assert (and so abort the game) on a face that indexes past its mesh or has fewer
    // than three corners among polygons.
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), aiProcess_ValidateDataStructure, "x");
    if (scene && scene->mRootNode && !(scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
        why = CheckFaces(scene);
    else
        why = importer.GetErrorString();
    if (why.empty())
    {
        // ConvertToLeftHanded also flips texture coordinates and winding. Triangulate must run for
        // AppendMesh to get three-cornered faces, and normals are generated only for meshes that
        // came without them. The last flag validates the scene again after the other steps have
        // changed it.
        const unsigned steps = aiProcess_ConvertToLeftHanded | aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                               aiProcess_GenSmoothNormals | aiProcess_ValidateDataStructure;
        scene = importer.ApplyPostProcessing(steps);
        if (!scene) why = importer.GetErrorString();
    }
    if (!why.empty())
    {
        std::printf("Could not read the mesh file %s: %s\n", path.c_str(), why.c_str());
        failed.insert(path);
        return nullptr;
    }
    return scene;
}

// Appends the triangles of one assimp mesh to a mesh being built, its vertices moved by `placement`.
void AppendMesh(const aiMesh* source, const D3DXMATRIX& placement, std::vector<MeshVertex>& vertices,
                std::vector<DWORD>& indices)
{
    // The piece numbers its vertices from zero, so its indices are shifted by what the mesh
    // already holds: after 24 vertices, index 3 becomes 27.
    const DWORD base = static_cast<DWORD>(vertices.size());
    for (unsigned i = 0; i < source->mNumVertices; ++i)
    {
        MeshVertex vertex;
        const D3DXVECTOR3 position(source->mVertices[i].x, source->mVertices[i].y, source->mVertices[i].z);
        D3DXVec3TransformCoord(&vertex.position, &position, &placement);
        if (source->mNormals)
        {
            // TransformNormal leaves out the translation, which must not bend a direction. A scale
            // in the matrix would change the length, hence the normalising.
            const D3DXVECTOR3 normal(source->mNormals[i].x, source->mNormals[i].y, source->mNormals[i].z);
            D3DXVec3TransformNormal(&vertex.normal, &normal, &placement);
            D3DXVec3Normalize(&vertex.normal, &vertex.normal);
        }
        // Only the first texture channel is used; without one the vertex keeps the default uv of
        // MeshVertex.
        if (source->mTextureCoords[0])
            vertex.uv = D3DXVECTOR2(source->mTextureCoords[0][i].x, source->mTextureCoords[0][i].y);
        vertices.push_back(vertex);
    }
    for (unsigned f = 0; f < source->mNumFaces; ++f)
    {
        const aiFace& face = source->mFaces[f];
        // Skipping them also keeps the index count a multiple of three, on which the callers rely
        // when they divide by 3 to find a subset's first face. Their vertices stay in the list,
        // unused by these faces.
        if (face.mNumIndices != 3) continue; // points and lines are not drawn
        for (unsigned k = 0; k < 3; ++k)
            indices.push_back(base + face.mIndices[k]);
    }
}

// Walks the node tree depth first and files each mesh under its material, together with the matrix
// from its node to the root. A mesh named by two nodes is filed twice, once with each placement.
void FlattenNode(const aiScene* scene, const aiNode* node, const D3DXMATRIX& parent,
                 std::vector<std::vector<std::pair<const aiMesh*, D3DXMATRIX>>>& byMaterial)
{
    D3DXMATRIX world;
    const D3DXMATRIX local = ToMatrix(node->mTransformation);
    // With row vectors the local matrix comes first. A child moved by 5 under a parent that scales
    // by 2 puts its origin at 10; the other order would give 5.
    D3DXMatrixMultiply(&world, &local, &parent);
    for (unsigned i = 0; i < node->mNumMeshes; ++i)
    {
        const aiMesh* mesh = scene->mMeshes[node->mMeshes[i]];
        // A mesh whose material index is outside the list is left out, not filed past its end.
        if (mesh->mMaterialIndex < byMaterial.size())
            byMaterial[mesh->mMaterialIndex].push_back({mesh, world});
    }
    for (unsigned i = 0; i < node->mNumChildren; ++i)
        FlattenNode(scene, node->mChildren[i], world, byMaterial);
}

std::string FrameName(const aiNode* node)
{
    // assimp names the frames it adds itself "$dummy..."; the file had no such frame.
    const char* name = node->mName.C_Str();
    return std::strncmp(name, "$dummy", 6) == 0 ? std::string() : std::string(name);
}

// One container from the pieces assimp made of a frame's meshes.
D3DXMESHCONTAINER* BuildContainer(const aiScene* scene, const aiNode* node, ID3DXAllocateHierarchy* allocator)
{
    std::vector<MeshVertex> vertices;
    std::vector<DWORD> indices;
    std::vector<D3DXMesh::Subset> subsets;
    std::vector<MeshMaterial> materials;
    std::vector<D3DXSkinInfo::Bone> bones;
    std::map<std::string, std::size_t> boneIndex;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // Each piece becomes one subset with one material at the same position in both lists, even
    // when a material occurs twice.
    for (unsigned i = 0; i < node->mNumMeshes; ++i)
    {
        const aiMesh* piece = scene->mMeshes[node->mMeshes[i]];
        const DWORD base = static_cast<DWORD>(vertices.size());
        const DWORD firstFace = static_cast<DWORD>(indices.size() / 3);
        // The vertices stay in the frame's own space, because BuildFrame keeps the node's matrix
        // in the frame. Applying it here as well would move them twice.
        AppendMesh(piece, identity, vertices, indices);
        subsets.push_back({firstFace, static_cast<DWORD>(indices.size() / 3) - firstFace});
        materials.push_back(ToMaterial(scene->mMaterials[piece->mMaterialIndex]));
        for (unsigned b = 0; b < piece->mNumBones; ++b)
        {
            const aiBone* source = piece->mBones[b];
            // Pieces split from one skinned mesh can share a bone, so bones are merged by name.
            // The index stored is the place a new bone is about to take, and the offset matrix of
            // the first piece that names it is kept.
            auto [found, added] = boneIndex.emplace(source->mName.C_Str(), bones.size());
            if (added) bones.push_back({source->mName.C_Str(), ToMatrix(source->mOffsetMatrix), {}, {}});
            // Taken only after the push_back above, which may move the whole list and leave an
            // earlier reference dangling.
            D3DXSkinInfo::Bone& bone = bones[found->second];
            for (unsigned w = 0; w < source->mNumWeights; ++w)
            {
                // Weights name vertices of their own piece: with 100 vertices before it, vertex 4
                // becomes 104 of the joined mesh.
                bone.vertices.push_back(base + source->mWeights[w].mVertexId);
                bone.weights.push_back(source->mWeights[w].mWeight);
            }
        }
    }
    D3DXMesh mesh(std::move(vertices), std::move(indices), std::move(subsets));
    std::unique_ptr<D3DXSkinInfo> skin;
    // The vertices have been moved into the mesh by now, so the count has to come from there. A
    // mesh without bones passes on a null skin.
    if (!bones.empty()) skin = std::make_unique<D3DXSkinInfo>(mesh.GetNumVertices(), std::move(bones));
    // There is a first mesh to take the name from, because BuildFrame calls this only for nodes
    // that have meshes.
    const std::string name = scene->mMeshes[node->mMeshes[0]]->mName.C_Str();
    return allocator->CreateMeshContainer(name.c_str(), mesh, materials, mesh.GenerateAdjacency(),
                                          std::move(skin));
}

// Builds the frame of a node and, by recursion, those below it. Children hang from
// pFrameFirstChild and are chained through pFrameSibling in the file's order. If the allocator
// gives no frame, the node's whole subtree is left out.
D3DXFRAME* BuildFrame(const aiScene* scene, const aiNode* node, ID3DXAllocateHierarchy* allocator)
{
    D3DXFRAME* frame = allocator->CreateFrame(FrameName(node).c_str());
    if (!frame) return nullptr;
    frame->TransformationMatrix = ToMatrix(node->mTransformation);
    if (node->mNumMeshes > 0) frame->pMeshContainer = BuildContainer(scene, node, allocator);
    // Points at the slot the next child goes into. A child that could not be built leaves the slot
    // where it is, so if the second of three fails, the third is linked right after the first.
    D3DXFRAME** link = &frame->pFrameFirstChild;
    for (unsigned i = 0; i < node->mNumChildren; ++i)
    {
        *link = BuildFrame(scene, node->mChildren[i], allocator);
        if (*link) link = &(*link)->pFrameSibling;
    }
    return frame;
}

// Works from the scene alone: a channel carries the name of its frame, not a pointer, so the sets
// do not depend on the frames already being built.
std::vector<D3DXAnimationSet> BuildSets(const aiScene* scene)
{
    std::vector<D3DXAnimationSet> sets;
    for (unsigned a = 0; a < scene->mNumAnimations; ++a)
    {
        const aiAnimation* animation = scene->mAnimations[a];
        // Key times and the duration are divided by this to get seconds: at the default rate, a
        // key at tick 2400 falls at 0.5 s.
        const double ticks =
            animation->mTicksPerSecond > 0.0 ? animation->mTicksPerSecond : DefaultTicksPerSecond;
        std::vector<AnimationChannel> channels;
        for (unsigned c = 0; c < animation->mNumChannels; ++c)
        {
            const aiNodeAnim* source = animation->mChannels[c];
            AnimationChannel channel;
            channel.frameName = source->mNodeName.C_Str();
            // Scale, rotation and position keys are separate lists, each with its own count and
            // times, so they are copied one list at a time.
            for (unsigned k = 0; k < source->mNumScalingKeys; ++k)
            {
                const aiVectorKey& key = source->mScalingKeys[k];
                channel.scaleKeys.push_back({static_cast<float>(key.mTime / ticks),
                                             D3DXVECTOR3(key.mValue.x, key.mValue.y, key.mValue.z)});
            }
            for (unsigned k = 0; k < source->mNumRotationKeys; ++k)
            {
                // The same rotation: D3DX builds the transpose of assimp's matrix for one quaternion.
                const aiQuatKey& key = source->mRotationKeys[k];
                // The parts are named one by one because the orders differ: D3DXQUATERNION takes w
                // last, while assimp's own constructor takes it first.
                channel.rotationKeys.push_back(
                    {static_cast<float>(key.mTime / ticks),
                     D3DXQUATERNION(key.mValue.x, key.mValue.y, key.mValue.z, key.mValue.w)});
            }
            for (unsigned k = 0; k < source->mNumPositionKeys; ++k)
            {
                const aiVectorKey& key = source->mPositionKeys[k];
                channel.positionKeys.push_back({static_cast<float>(key.mTime / ticks),
                                                D3DXVECTOR3(key.mValue.x, key.mValue.y, key.mValue.z)});
            }
            channels.push_back(std::move(channel));
        }
        sets.emplace_back(animation->mName.C_Str(), animation->mDuration / ticks, std::move(channels));
    }
    return sets;
}
} // namespace

// Searches depth first: a frame, then everything below it, then its next sibling. With a name used
// twice, the first in that order is returned. Siblings of the root are searched too, and a null
// name matches nothing.
D3DXFRAME* D3DXFrameFind(D3DXFRAME* root, const char* name)
{
    for (D3DXFRAME* frame = root; frame; frame = frame->pFrameSibling)
    {
        if (name && frame->Name == name) return frame;
        if (D3DXFRAME* found = D3DXFrameFind(frame->pFrameFirstChild, name)) return found;
    }
    return nullptr;
}

// Destroys the root, its siblings and everything below them through the allocator. A null root
// does nothing. Recursion goes down the children only; siblings are taken by the loop.
void D3DXFrameDestroy(D3DXFRAME* root, ID3DXAllocateHierarchy* allocator)
{
    while (root)
    {
        // Read before DestroyFrame, after which the frame may no longer be touched; the container
        // loop saves its next pointer for the same reason.
        D3DXFRAME* next = root->pFrameSibling;
        D3DXFrameDestroy(root->pFrameFirstChild, allocator);
        for (D3DXMESHCONTAINER* container = root->pMeshContainer; container;)
        {
            D3DXMESHCONTAINER* nextContainer = container->pNextMeshContainer;
            allocator->DestroyMeshContainer(container);
            container = nextContainer;
        }
        allocator->DestroyFrame(root);
        root = next;
    }
}

// Lets paths that failed be read again. Scenes kept by CachedScene are not dropped, so a model
// that loaded before is still not read anew.
void D3DXForgetFailedLoads() { failed.clear(); }

// Loads the file as one mesh with the frames flattened into it. It does not use the scene cache,
// so each call reads the file. The scene dies with the local importer, after its data has been
// copied out. On failure neither output is changed.
bool D3DXLoadMeshFromX(const std::string& path, std::unique_ptr<D3DXMesh>* mesh,
                       std::vector<MeshMaterial>* materials)
{
    if (!mesh || !materials) return false;
    Assimp::Importer importer;
    const aiScene* scene = ReadScene(importer, path);
    if (!scene) return false;
    std::vector<std::vector<std::pair<const aiMesh*, D3DXMATRIX>>> byMaterial(scene->mNumMaterials);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    FlattenNode(scene, scene->mRootNode, identity, byMaterial);
    std::vector<MeshVertex> vertices;
    std::vector<DWORD> indices;
    std::vector<D3DXMesh::Subset> subsets;
    materials->clear();
    // A material without faces still gets a subset, of length zero, so subset and material numbers
    // match. Two materials with 12 and 8 triangles give {0, 12} and {12, 8}.
    for (unsigned m = 0; m < scene->mNumMaterials; ++m)
    {
        const DWORD firstFace = static_cast<DWORD>(indices.size() / 3);
        for (const auto& [piece, placement] : byMaterial[m])
            AppendMesh(piece, placement, vertices, indices);
        subsets.push_back({firstFace, static_cast<DWORD>(indices.size() / 3) - firstFace});
        materials->push_back(ToMaterial(scene->mMaterials[m]));
    }
    *mesh = std::make_unique<D3DXMesh>(std::move(vertices), std::move(indices), std::move(subsets));
    return true;
}

namespace
{
// Skinned models are built again for every object and every level that uses them, and reading
// a character's file is most of a level's load, so their imported scenes are kept.
const aiScene* CachedScene(const std::string& path)
{
    // Keyed by the resolved path, so spellings that resolve alike share a scene. Entries are not
    // removed, which keeps the returned pointers valid for later calls.
    static std::map<std::string, std::unique_ptr<aiScene>> scenes;
    const std::string key = os::ResolvePath(path);
    if (const auto found = scenes.find(key); found != scenes.end()) return found->second.get();
    Assimp::Importer importer;
    if (!ReadScene(importer, path)) return nullptr;
    // GetOrphanedScene takes the scene out of the importer, which would otherwise delete it on
    // return; from here the map owns it.
    return scenes.emplace(key, std::unique_ptr<aiScene>(importer.GetOrphanedScene())).first->second.get();
}
} // namespace

// Builds new frames on every call, from the cached scene, so each caller owns its own tree. The
// controller is optional. After a failed load *root is null.
bool D3DXLoadMeshHierarchyFromX(const std::string& path, ID3DXAllocateHierarchy* allocator, D3DXFRAME** root,
                                std::unique_ptr<D3DXAnimationController>* controller)
{
    if (!allocator || !root) return false;
    *root = nullptr;
    const aiScene* scene = CachedScene(path);
    if (!scene) return false;
    *root = BuildFrame(scene, scene->mRootNode, allocator);
    if (!*root) return false;
    if (controller)
    {
        // Cleared first, so a file without animations leaves no controller from an earlier load
        // behind.
        controller->reset();
        if (scene->mNumAnimations > 0)
        {
            *controller = std::make_unique<D3DXAnimationController>(BuildSets(scene));
            (*controller)->RegisterFrames(*root);
        }
    }
    return true;
}
