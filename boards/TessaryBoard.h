#pragma once
// The widget every tile game is played on: built-in layouts, a three-dimensional grid of tiles,
// the deal, placement and neighbour links, the evidence bag, undo, hint and shuffle. Subclasses
// add their own click rule, special pairs and rewards through the virtual hooks.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boards/EvidenceBag.h"
#include "framework/widgets/Widget.h"
#include "ui/Effect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class DialogManager;
class EffectManager;
class Image;
class TessaryTile;

// One built-in layout: tile positions "x,y,z|x,y,z|..." with exactly two entries per pair.
struct BoardLayout {
    BoardLayout(std::string layoutText, int pairCount, int minimumLevel, int maximumLevel, int id);

    std::string text;
    int pairs;
    int minLevel;
    int maxLevel;
    int layoutId;
};

// Orders tiles by layer, then row, then column (the drawing order of a fresh deal).
bool TilePlacementLess(const TessaryTile* a, const TessaryTile* b);
// Orders tiles by deal index.
bool TileDealOrderLess(const TessaryTile* a, const TessaryTile* b);

class TessaryBoard : public Widget, public EffectListener, public KestDialogListener {
public:
    static constexpr int kGridWidth = 100;
    static constexpr int kGridHeight = 100;
    static constexpr int kGridLayers = 7;     // layer 0 stays empty
    static constexpr int kLowestLayer = 1;
    static constexpr int kHighestLayer = kGridLayers - 1;
    static constexpr int kFaceCount = 53;     // ordinary faces on the sheets
    static constexpr int kDistinctFacesPerDeal = kFaceCount / 2;
    static constexpr int kClassicShuffles = 500;
    static constexpr const char* kDefaultLayoutText = "15,15,1|17,15,1";
    static constexpr int kDefaultLayoutPairs = 1;

    TessaryBoard();
    ~TessaryBoard() override;
    TessaryBoard(const TessaryBoard&) = delete;
    TessaryBoard& operator=(const TessaryBoard&) = delete;

    // --- Widget
    void Update() override;
    void UpdateByFraction(float fraction) override;
    void Draw(Graphics* g) override;
    void DrawOnTop(Graphics* g) override;

    // --- hooks for the boards built on this one
    virtual void ProcessMatchedPairs() {}
    virtual void BuildLayouts() {}
    virtual void CreateControls() {}
    // Creates special tiles with CreateTile, two of one face and type per pair; returns the pairs made.
    virtual int CreateSpecialPairs(int pairs) { (void)pairs; return 0; }
    virtual void Reset();
    virtual void InitCounters();
    virtual void Deal(const std::string& layoutText, int pairs);
    virtual void DealForLevel(int level);
    virtual void Undo();
    virtual bool FindMove();
    virtual void ShowHint();
    virtual void Shuffle();
    virtual void FadeIn();
    virtual void FadeOut();
    virtual void OnTileEnter(TessaryTile* tile) { (void)tile; }
    virtual void OnTileLeave(TessaryTile* tile) { (void)tile; }
    virtual void OnTileClicked(TessaryTile* tile) { (void)tile; }

    // --- EffectListener
    void OnEffectFinished(int effectId) override;

    // --- tiles
    void RemoveAllTiles();
    void DeleteAllTiles();
    TessaryTile* CreateTile(int face, int type);
    // Drops the tile from layer z to the first layer it rests on; false when it was not placed
    // (its cell lies outside the grid or its neighbourhood on its own layer is taken).
    bool PlaceTile(TessaryTile* tile, int x, int y, int z);
    void LinkNeighbours(TessaryTile* tile, int x, int y, int z);
    void RelinkTile(TessaryTile* tile);
    void UnlinkTile(TessaryTile* tile);
    // Home pixel of a grid cell with this board's origin.
    int GridPixelX(int x, int z) const;
    int GridPixelY(int y, int z) const;

    // --- play
    void PushToBag(TessaryTile* tile);
    TessaryTile* PopFromBag();
    void MoveToRemoved(TessaryTile* tile);
    void RemoveFromTileVector(TessaryTile* tile);
    void ReinsertTile(TessaryTile* tile);

    // --- state
    void SetClassicMode(bool classic) { mClassic = classic; }
    bool IsClassicMode() const { return mClassic; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    bool IsUndoAvailable() const { return mUndoAvailable; }
    void SetUndoAvailable(bool available) { mUndoAvailable = available; }
    int ShufflesLeft() const { return mShufflesLeft; }
    TessaryTile* HintTileA() const { return mHintA; }
    TessaryTile* HintTileB() const { return mHintB; }
    int LastLayoutId() const { return mLastLayoutId; }
    void SetGridOrigin(int x, int y) { mGridOriginX = x; mGridOriginY = y; }
    int GridOriginX() const { return mGridOriginX; }
    int GridOriginY() const { return mGridOriginY; }
    // The tile in a grid cell, or null (also for a cell outside the grid).
    TessaryTile* TileAt(int x, int y, int z) const;

    const std::vector<TessaryTile*>& Tiles() const { return mTiles; }
    const EvidenceBag& Bag() const { return mEvidenceBag; }
    const std::vector<TessaryTile*>& RemovedTiles() const { return mRemoved; }
    const std::vector<std::pair<TessaryTile*, TessaryTile*>>& PendingPairs() const { return mPendingPairs; }
    const std::vector<BoardLayout>& Layouts() const { return mLayouts; }
    EffectManager* GetEffectManager() const { return mEffectManager.get(); }
    DialogManager* GetDialogManager() const { return mDialogManager.get(); }

    Image* OrdinaryLargeFaces() const { return mOrdinaryLargeFaces; }
    Image* OrdinaryDrawnFaces() const { return mOrdinaryDrawnFaces; }
    Image* SpecialLargeFaces() const { return mSpecialLargeFaces; }
    Image* SpecialDrawnFaces() const { return mSpecialDrawnFaces; }
    void SetOrdinaryFaceSheets(Image* large, Image* drawn) { mOrdinaryLargeFaces = large; mOrdinaryDrawnFaces = drawn; }
    void SetSpecialFaceSheets(Image* large, Image* drawn) { mSpecialLargeFaces = large; mSpecialDrawnFaces = drawn; }
    int OrdinaryBaseCell() const { return mOrdinaryBaseCell; }
    int SecondOrdinaryBaseCell() const { return mSecondOrdinaryBaseCell; }

protected:
    // Called when the board lets go of its tiles for a new deal or a reset: subclasses drop every
    // reference to tiles they hold (reveal lists, the magnifier). The board has already cleared
    // its own lists and deleted the effects that may point at tiles; their OnEffectFinished
    // follows this call.
    virtual void ForgetTiles() {}

    void PlayBoardSound(int soundId) const;
    void StoreInGrid(TessaryTile* tile);
    void ClearGridCell(const TessaryTile* tile);
    // Ends every effect when one of them may hold tiles; returns the ids of those ended.
    std::vector<int> EndEffectsThatMayHoldTiles();

    std::vector<BoardLayout> mLayouts;
    int mLastLayoutId = -1;
    std::unique_ptr<EffectManager> mEffectManager;
    std::unique_ptr<DialogManager> mDialogManager;
    int mGridOriginX = 10, mGridOriginY = 48;
    Image* mOrdinaryLargeFaces = nullptr;
    Image* mOrdinaryDrawnFaces = nullptr;
    Image* mSpecialLargeFaces = nullptr;
    Image* mSpecialDrawnFaces = nullptr;
    int mOrdinaryBaseCell = 0;
    int mSecondOrdinaryBaseCell = 1;
    std::vector<std::pair<TessaryTile*, TessaryTile*>> mPendingPairs;
    std::vector<TessaryTile*> mTiles;      // owning; in play, deal order until a shuffle
    EvidenceBag mEvidenceBag;              // owning
    std::vector<TessaryTile*> mRemoved;    // owning
    std::vector<TessaryTile*> mGrid;       // kGridWidth x kGridHeight x kGridLayers cells
    TessaryTile* mHintA = nullptr;
    TessaryTile* mHintB = nullptr;
    bool mClassic = false;
    bool mUndoAvailable = false;
    bool mActive = false;
    int mShufflesLeft = 0;

private:
    static bool InGrid(int x, int y, int z);
    static size_t CellIndex(int x, int y, int z);
    bool NeighbourhoodTaken(int x, int y, int z) const;
};

} // namespace Sexy
