// PickupObj: something the dog can carry. It lies in the scene with a trigger collider; when the
// dog's body or head enters it, it jumps into the mouth and follows the dog in its late update
// (after the dog's frame update has computed this frame's step), drawn behind the dog while it
// walks up and in front otherwise. A drop puts it where the player pressed: on the piece of
// furniture under that point, or on the floor just below it.
#pragma once
#include <array>
#include <memory>

#include "dog/ItemType.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "shell/AudioClipType.h"

namespace dw {

class PlayerDog;

class PickupObj : public Behaviour {
 public:
  using ITEM_TYPE = dw::ITEM_TYPE;
  DW_NESTED_ENUM(OWNER_TYPE, int, NONE = 0, ALEX_DOG = 1, IRIS_GRANDMA = 2, GRANT_BOY = 3);
  DW_NESTED_ENUM(STATES, int, ON_GROUND = 0, TAPPED = 1, PLAYER_MOUTH = 2, JUST_DROPPED = 3);
  DW_NESTED_ENUM(DIRECTION, int, RIGHT = 0, LEFT = 1, UP = 2, DOWN = 3);

  static constexpr float tappedGlowTime = 0.75f;
  static constexpr float droppedGlowTime = 1.0f;

  Ref<SceneObject> itemGlow;
  AUDIO_CLIP_TYPE grabbedSound = AUDIO_CLIP_TYPE::NO_SOUND;
  float volumeScale = 1;
  OWNER_TYPE ownerType = OWNER_TYPE::NONE;
  ITEM_TYPE itemType = ITEM_TYPE::NONE;
  STATES currentState = STATES::ON_GROUND;
  float currentStateTime = 0;
  // The dog carrying it. The dog holds its mouth item, so the item only looks back: two strong
  // references would keep the pair alive for ever.
  std::weak_ptr<PlayerDog> playerOwner;
  bool canBeDropped = false;
  Vec3 dropYOffset{0, -0.7f, 0};  // added when the item lands on bare floor
  Ref<Sprite> spriteRender;
  Ref<Sprite> attachSprite;
  int startingSortOrder = 0;
  static inline int underSorting = 4;
  static inline int defaultingSorting = 5;
  static inline int onTopSorting = 6;
  static inline int sortingOrderMouth = 0;
  static inline Vec2 mouthOffsetIdle{0.2f, 0.5f};
  // Where the head trigger reaches, by DIRECTION: ahead of the dog on the floor.
  static inline std::array<Vec2, 4> mouthOffsets{Vec2{1.3f, 0}, Vec2{-1.3f, 0}, Vec2{0, 0.5f}, Vec2{0, -0.4f}};
  // Where a carried item is drawn, by the dog's facing: at the muzzle of that picture. Facing
  // the viewer the muzzle is drawn above the dog's feet, so the item does not sit on its belly.
  static inline std::array<Vec2, 4> carryOffsets{Vec2{1.3f, 0}, Vec2{-1.3f, 0}, Vec2{0, 0.5f}, Vec2{0, 0.35f}};
  Vec3 startingPos{};

  static void Describe(TypeBuilder<PickupObj>& t);
  static void ResetStatics();
  // Which mouth offset a walking step calls for; equal |x| and |y| count as vertical.
  static DIRECTION DirectionOf(Vec2 step);
  // Layers the drop query sees: the default query layers without the dog's and the items' own,
  // so it reports only what lies under the item.
  static uint32_t DropQueryMask();

  void Created() override;
  void Started() override;
  void LateFrameUpdate() override;
  void Tapped() override;

  bool TryPlayerPickup(Ref<PlayerDog> newPlayer);
  bool PlayerDropMe();
  void ForceDrop();
  void PickupByPlayerAtLaunch(Ref<PlayerDog> newPlayer);
  void UnhookPlayer();
  void PlayerCanDropMe() { canBeDropped = true; }
  bool CanBeDropped() const { return canBeDropped; }
  // The carrying dog, or none.
  Ref<PlayerDog> PlayerOwner() const { return Ref<PlayerDog>(playerOwner.lock()); }

 private:
  void SetState(STATES newState);
  void SetGlow(bool on);
};

}  // namespace dw
